#include "platform/freedmemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void ShareOneHeapWithEveryThread() {
#ifdef __GLIBC__
  mallopt(M_ARENA_MAX, 1);
#endif
}
