/*
 * Times one publish that reaches fifty subscribers, all under one owner and adding to one count.
 */
#include "foundation/bus.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

struct Ping {};

void PublishToFiftySubscribers(benchmark::State& state)
{
    Owner owner;
    int heard = 0;
    for (int i = 0; i < 50; ++i) {
        Bus::Subscribe<Ping>(owner, [&] { ++heard; });
    }
    for (auto _ : state) {
        Bus::Publish(Ping{});
    }
    // Using the count keeps the handlers' work from being optimised away.
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(PublishToFiftySubscribers);

} // namespace
} // namespace Qel
