/*
 * Searches an installed table from front to back. The table is borrowed, not copied, so it must
 * outlive the lookups and the entries they return.
 */
#include "core/Resources.h"

#include <strings.h>

#include <atomic>

namespace {
std::atomic<const ResourceEntry*> g_pEntries{nullptr};
std::atomic<size_t> g_nCount{0};
}  // namespace

void SetResourceTable(const ResourceEntry* pEntries, size_t nCount)
{
    g_nCount.store(0);
    g_pEntries.store(pEntries);
    // A null table counts as empty whatever nCount says.
    g_nCount.store(pEntries ? nCount : 0);
}

const ResourceEntry* FindResource(const char* szName, const char* szType)
{
    const ResourceEntry* pEntries = g_pEntries.load();
    const size_t nCount = g_nCount.load();
    if (!pEntries || !szName || !szType) {
        return nullptr;
    }
    for (size_t i = 0; i < nCount; ++i) {
        // The first match wins, hiding later duplicates.
        if (strcasecmp(pEntries[i].szName, szName) == 0 && strcasecmp(pEntries[i].szType, szType) == 0) {
            return &pEntries[i];
        }
    }
    return nullptr;
}
