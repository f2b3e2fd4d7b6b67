#pragma once
// A value the game stored as a REG_DWORD in the headless settings store, read by a test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/null/MemorySettingsStore.h"

// The value; a failure of the test, and 0xFFFFFFFF, when it is missing or not a 4-byte REG_DWORD.
inline uint32_t StoredDword(const MemorySettingsStore& store, const std::string& sPath,
                            const std::string& sName)
{
    const std::optional<uint32_t> nValue = store.FindDword(sPath, sName);
    if (!nValue) {
        ADD_FAILURE() << sName << " is not a stored REG_DWORD";
        return 0xFFFFFFFFu;
    }
    return *nValue;
}
