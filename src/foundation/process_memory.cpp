#include "foundation/process_memory.h"

#include <malloc.h>

#include <chrono>

namespace Qel::ProcessMemory {
namespace {

using SteadyClock = std::chrono::steady_clock;

/// Often enough that a screen's loading leaves little behind, seldom enough to cost next to nothing: a pass takes about
/// half a millisecond once the game is at rest, and a few while it loads.
constexpr std::chrono::seconds TidyInterval{1};

} // namespace

void ReturnLargeBlocks()
{
    // The allocator's own starting size; setting it at all keeps it there.
    constexpr int LargeBytes = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, LargeBytes);
}

void Tidy()
{
    // The time of the last pass belongs to the process rather than to a game that can be restarted within it.
    thread_local SteadyClock::time_point lastPass = SteadyClock::now();
    if (const SteadyClock::time_point now = SteadyClock::now(); now - lastPass >= TidyInterval) {
        ReturnFreed();
        lastPass = now;
    }
}

void ReturnFreed()
{
    malloc_trim(0);
}

} // namespace Qel::ProcessMemory
