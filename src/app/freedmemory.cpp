/*
 * Trims the heap where __GLIBC__ is defined, otherwise does nothing.
 */
#include "app/freedmemory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void ReturnFreedMemory() {
#ifdef __GLIBC__
  // Zero asks for no spare padding at the heap's top.
  malloc_trim(0);
#endif
}
