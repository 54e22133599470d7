// How the process asks the system for memory, and gives it back.
#pragma once

namespace Qel::ProcessMemory {

/// Large blocks, such as pictures on their way to the graphics driver, get pages of their own that go back to the
/// system when they are freed. Otherwise the allocator raises that size as large blocks come and go, and keeps their
/// memory in its heap, where a few small blocks left between them hold it for good. Call it first thing in main.
void ReturnLargeBlocks();

/// Called once a frame. Now and then it hands back the pages that the allocator holds free: the threads that turn art
/// into pixels and the graphics driver free much of what they take, and the allocator would otherwise keep it.
void Tidy();

/// Hands back at once the pages that the allocator holds free. It costs a pass over the free memory of every thread's
/// heap, so it is for the moment after something large has gone.
void ReturnFreed();

} // namespace Qel::ProcessMemory
