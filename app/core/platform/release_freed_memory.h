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
