#include <malloc.h>

#include "core/FreedMemory.h"

void ReturnFreedMemory()
{
    _heapmin();
}
