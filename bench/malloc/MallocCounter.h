// Counts every call of the C allocation family in the whole process: malloc, calloc,
// realloc, reallocarray, memalign, posix_memalign, aligned_alloc, valloc and pvalloc,
// made by the game, SDL, its satellites or the system's libraries alike, which a counter
// of operator new cannot see.
//
// Built as a shared library (libquenby_malloc_counter.so). Preloaded into any program
// (LD_PRELOAD), it also counts the calls between two SDL_RenderPresent calls, one count
// a shown frame, and writes them when the program ends to the file named by
// QUENBY_MALLOC_REPORT (if it showed any frame): a summary line, then one line a frame.
// QUENBY_MALLOC_FROM names the first frame the summary covers (the ones before are a start's
// loading); QUENBY_MALLOC_TRACE=N writes where each call of shown frame N comes from to standard
// error.
// Linked into a test or a benchmark instead, it counts that program's calls the same way.
#pragma once

#include <stdint.h>

extern "C" {
// Calls of the allocation family so far, in every thread.
uint64_t quenby_malloc_calls(void);
}
