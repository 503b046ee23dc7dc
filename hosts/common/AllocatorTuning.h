// The allocator's tuning for a process that draws its frames through GL, set once by a host's main
// before the first frame. It is process-wide, so it belongs to the program, not to the engine.
#pragma once

// With glibc's allocator (not under a sanitizer, which brings its own) keeps freed memory up to
// 64 MiB instead of handing it back to the system at once; elsewhere it does nothing.
void tuneAllocatorForFrames();
