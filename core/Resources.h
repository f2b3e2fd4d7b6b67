#pragma once
// Named, typed blobs linked into the program.
#include <cstddef>
#include <cstdint>

struct ResourceEntry {
    const char* szName;
    const char* szType;
    const uint8_t* pData;
    size_t nSize;
};

// Installs the table that FindResource searches (the program's generated resource table).
void SetResourceTable(const ResourceEntry* pEntries, size_t nCount);
// Names and types are compared without regard to case. Returns null when not found.
const ResourceEntry* FindResource(const char* szName, const char* szType);

// The program's own resource table, defined by the generated source of the dorim_resources
// library (only the game executable and the tests that need it link it).
const ResourceEntry* GetEmbeddedResources(size_t* pnCount);
