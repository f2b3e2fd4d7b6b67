#include "core/FreedMemory.h"

// A WebAssembly memory only grows: freed pages stay with the allocator for the next allocations.
void ReturnFreedMemory() {}
