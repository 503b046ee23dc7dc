// The allocator's tuning for a process that draws its frames through GL, set once by a host's main
// before the first frame. It is process-wide, so it belongs to the program, not to the engine.
#pragma once

// With glibc's allocator (not under a sanitizer, which brings its own) keeps freed memory up to
// 64 MiB instead of handing it back to the system at once, and maps blocks from 1 MiB on their own
// (they go back when freed); elsewhere it does nothing.
void tuneAllocatorForFrames();
// Hands the free memory the heaps keep back to the system (glibc's malloc_trim); a few
// milliseconds, for a moment such as a dropped scene. Elsewhere it does nothing.
void releaseFreedMemory();
