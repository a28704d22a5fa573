#pragma once

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Hands the heap's free pages back to the system. After a one-off read of
// large buffers (the corpus files, a saved state) glibc would otherwise keep
// them resident for the life of the program.
inline void releaseFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

// Keeps glibc handing the freed top of a heap back to the system from 128 KiB
// on, its default. Left alone, it raises that threshold to twice the size of
// the largest block freed so far (up to 64 MiB), and malloc_trim never trims
// the heaps of other threads than the main one: after the corpus load, whose
// files are such blocks, what its threads freed would stay resident.
inline void keepReleasingFreedMemory()
{
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}
