#pragma once
// Gives the pages of freed memory back to the system (glibc's malloc_trim) after a burst of
// allocations on other threads' heaps; where memory never shrinks (WebAssembly), nothing.
void ReturnFreedMemory();
