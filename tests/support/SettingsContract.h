#pragma once
// What every settings store of a port owes the game (platform/Settings.h), checked on a store
// that is empty under kContractKey. A port's tests call ExpectSettingsContract on its own store.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/Settings.h"

inline constexpr const char* kContractKey = "Software\\Dorim Tests\\Contract";

inline void ExpectSettingsContract(SettingsStore& store)
{
    const uint8_t aBytes[6] = {1, 2, 3, 4, 5, 6};
    {
        std::unique_ptr<SettingsKey> pKey;
        ASSERT_EQ(store.CreateKey(kContractKey, &pKey), S_OK);
        ASSERT_TRUE(pKey);
        uint32_t nSize = 4;
        uint8_t aBuffer[8] = {};
        EXPECT_EQ(pKey->QueryValue("Six", aBuffer, &nSize, nullptr), E_SETTING_NOT_FOUND);
        ASSERT_EQ(pKey->SetValue("Six", kValueBinary, aBytes, sizeof(aBytes)), S_OK);
    }
    // Kept once the key is closed; the path and the name in another case find the same value.
    std::unique_ptr<SettingsKey> pKey = store.OpenKey("SOFTWARE\\dorim tests\\CONTRACT");
    ASSERT_TRUE(pKey);
    uint8_t aBuffer[8] = {};
    uint32_t nSize = sizeof(aBuffer);
    uint32_t nType = kValueNone;
    EXPECT_EQ(pKey->QueryValue("six", aBuffer, &nSize, &nType), S_OK);
    EXPECT_EQ(nSize, sizeof(aBytes));
    EXPECT_EQ(nType, kValueBinary);
    EXPECT_EQ(std::memcmp(aBuffer, aBytes, sizeof(aBytes)), 0);

    // A smaller buffer is filled and the call says how much there is.
    uint8_t aSmall[4] = {};
    nSize = sizeof(aSmall);
    EXPECT_EQ(pKey->QueryValue("Six", aSmall, &nSize, &nType), E_SETTING_MORE_DATA);
    EXPECT_EQ(nSize, sizeof(aBytes));
    EXPECT_EQ(std::memcmp(aSmall, aBytes, sizeof(aSmall)), 0);

    // No buffer: only the size and the type. A buffer without a size is refused.
    nSize = 0;
    nType = kValueNone;
    EXPECT_EQ(pKey->QueryValue("Six", nullptr, &nSize, &nType), S_OK);
    EXPECT_EQ(nSize, sizeof(aBytes));
    EXPECT_EQ(nType, kValueBinary);
    EXPECT_EQ(pKey->QueryValue("Six", aBuffer, nullptr, nullptr), E_SETTING_INVALID_ARG);

    // Setting a value again replaces its type and bytes.
    const uint32_t nDword = 800;
    ASSERT_EQ(pKey->SetValue("SIX", kValueDword, &nDword, sizeof(nDword)), S_OK);
    uint32_t nRead = 0;
    nSize = sizeof(nRead);
    EXPECT_EQ(pKey->QueryValue("Six", &nRead, &nSize, &nType), S_OK);
    EXPECT_EQ(nSize, sizeof(nDword));
    EXPECT_EQ(nType, kValueDword);
    EXPECT_EQ(nRead, nDword);
}
