#include "foundation/process_memory.h"

#include <malloc.h>

namespace Qel::ProcessMemory {

void ReturnLargeBlocks()
{
    // The allocator's own starting size; setting it at all keeps it there.
    constexpr int LargeBytes = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, LargeBytes);
}

} // namespace Qel::ProcessMemory
