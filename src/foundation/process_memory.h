// How the process asks the system for memory.
#pragma once

namespace Qel::ProcessMemory {

/// Large blocks, such as pictures on their way to the graphics driver, get pages of their own that go back to the
/// system when they are freed. Otherwise the allocator raises that size as large blocks come and go, and keeps their
/// memory in its heap, where a few small blocks left between them hold it for good. Call it first thing in main.
void ReturnLargeBlocks();

} // namespace Qel::ProcessMemory
