#pragma once
// The program's linked-in resources installed as the resource table for one test, and taken away
// after it, so that a test finds them by name as the game does.
#include <cstddef>

#include "core/Resources.h"

class EmbeddedResourceTable {
public:
    EmbeddedResourceTable()
    {
        size_t nCount = 0;
        const ResourceEntry* pEntries = GetEmbeddedResources(&nCount);
        SetResourceTable(pEntries, nCount);
    }
    ~EmbeddedResourceTable() { SetResourceTable(nullptr, 0); }
    EmbeddedResourceTable(const EmbeddedResourceTable&) = delete;
    EmbeddedResourceTable& operator=(const EmbeddedResourceTable&) = delete;
};
