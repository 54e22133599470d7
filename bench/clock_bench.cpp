#include "foundation/clock.h"

#include <benchmark/benchmark.h>

namespace Qel {
namespace {

// Each frame and each request to the backend read how long the device has run, and each request which run it is.
void ReadTheRunningTime(benchmark::State& state)
{
    Clock::UseSystemTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Clock::Running());
    }
}
BENCHMARK(ReadTheRunningTime);

void ReadTheBoot(benchmark::State& state)
{
    Clock::UseSystemTime();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Clock::Boot());
    }
}
BENCHMARK(ReadTheBoot);

} // namespace
} // namespace Qel
