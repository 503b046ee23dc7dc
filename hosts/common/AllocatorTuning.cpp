// The GL driver (Mesa's software rasteriser above all) frees and takes back tens of kilobytes of
// vertex memory every frame; with glibc's default trim threshold that memory goes back to the
// system and is faulted in again each frame, which costs more than drawing the quads.
#include "AllocatorTuning.h"

// Included first: it is also what tells whether the C library is glibc.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void tuneAllocatorForFrames()
{
    // Sanitizer builds have an allocator of their own.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
#endif
}
