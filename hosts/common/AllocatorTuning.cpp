// The GL driver (Mesa's software rasteriser above all) frees and takes back tens of kilobytes of
// vertex memory every frame; with glibc's default trim threshold that memory goes back to the
// system and is faulted in again each frame, which costs more than drawing the quads. Big blocks
// (decoded pictures, texture storage) are another matter: kept in the heap, they leave it holding
// the high-water mark of every scene built so far.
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
    // A fixed threshold (glibc's own rises after each free of a mapped block): pictures from about
    // a megabyte are mapped on their own and unmapped when freed; the per-frame churn stays below.
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void releaseFreedMemory()
{
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
}
