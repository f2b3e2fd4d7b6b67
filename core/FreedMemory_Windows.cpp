/*
 * Has the C runtime release unused heap memory, ignoring the result.
 */
#include "core/FreedMemory.h"

#include <malloc.h>

void ReturnFreedMemory()
{
    _heapmin();
}
