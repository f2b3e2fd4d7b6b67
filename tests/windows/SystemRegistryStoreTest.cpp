// The settings store of the Windows game is the registry itself: the contract every store keeps,
// the values as the system sees them, and a value of a wrong type or size left aside by the game's
// readers with nothing else lost. Each test works under a key of its own below HKCU, removed after.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "app/Preferences.h"
#include "app/Statistics.h"
#include "core/WindowsText.h"
#include "platform/StoredValue.h"
#include "platform/sdl/SystemRegistryStore.h"
#include "tests/support/SettingsContract.h"

namespace {

class SystemRegistryStoreTest : public ::testing::Test {
protected:
    SystemRegistryStoreTest()
        : m_sBase("Software\\Dorim Tests\\Store " + std::to_string(::GetCurrentProcessId()) + " " +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name()),
          m_Store(m_sBase)
    {
    }
    ~SystemRegistryStoreTest() override
    {
        ::RegDeleteTreeW(HKEY_CURRENT_USER, WideFromUtf8(m_sBase).c_str());
    }

    // The full path below HKCU of a key the store names szPath.
    std::wstring Full(const char* szPath) const { return WideFromUtf8(m_sBase + "\\" + szPath); }

    // Sets a value straight through the system, as another program (regedit) would.
    void SetRaw(const char* szKey, const wchar_t* szName, DWORD nType, const void* pData, DWORD nSize) const
    {
        ASSERT_EQ(::RegSetKeyValueW(HKEY_CURRENT_USER, Full(szKey).c_str(), szName, nType, pData, nSize),
                  ERROR_SUCCESS);
    }

    // A REG_SZ value read straight from the system; "" when it is missing or of another type.
    std::wstring GetText(const char* szKey, const wchar_t* szName) const
    {
        DWORD nSize = 0;
        if (::RegGetValueW(HKEY_CURRENT_USER, Full(szKey).c_str(), szName, RRF_RT_REG_SZ, nullptr, nullptr,
                           &nSize) != ERROR_SUCCESS) {
            return std::wstring();
        }
        std::wstring sText((nSize + 1) / sizeof(wchar_t), L'\0');
        if (::RegGetValueW(HKEY_CURRENT_USER, Full(szKey).c_str(), szName, RRF_RT_REG_SZ, nullptr,
                           sText.data(), &nSize) != ERROR_SUCCESS) {
            return std::wstring();
        }
        return std::wstring(sText.c_str());
    }

    DWORD GetDword(const char* szKey, const wchar_t* szName) const
    {
        DWORD nValue = 0xFFFFFFFF;
        DWORD nSize = sizeof(nValue);
        ::RegGetValueW(HKEY_CURRENT_USER, Full(szKey).c_str(), szName, RRF_RT_REG_DWORD, nullptr, &nValue,
                       &nSize);
        return nValue;
    }

    std::string m_sBase;
    SystemRegistryStore m_Store;
};

constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

TEST_F(SystemRegistryStoreTest, KeepsTheSettingsContract)
{
    ExpectSettingsContract(m_Store);
}

TEST_F(SystemRegistryStoreTest, ValuesAreTheSystemsOwnTypesAndText)
{
    {
        const std::unique_ptr<SettingsKey> pKey = m_Store.OpenKey(kSettingsKeyPath);
        ASSERT_TRUE(pKey);
        ASSERT_EQ(WriteDword(*pKey, "Width", 800u), S_OK);
        // Text is UTF-16 in the registry, as regedit shows it.
        ASSERT_EQ(WriteString(*pKey, "Face", "Times \xC3\xA9\xE4\xB8\xAD"), S_OK);
    }
    EXPECT_EQ(GetDword(kSettingsKeyPath, L"Width"), 800u);
    EXPECT_EQ(GetText(kSettingsKeyPath, L"Face"), L"Times \u00e9\u4e2d");

    // And text another program stored reads as the same characters.
    const wchar_t szTheirs[] = L"Liberation \u015f\u00f6";
    SetRaw(kSettingsKeyPath, L"Theirs", REG_SZ, szTheirs, sizeof(szTheirs));
    const std::unique_ptr<SettingsKey> pKey = m_Store.OpenKey(kSettingsKeyPath);
    ASSERT_TRUE(pKey);
    std::string sRead;
    EXPECT_EQ(ReadString(*pKey, "theirs", &sRead), StoredRead::Ok);
    EXPECT_EQ(sRead, "Liberation \xC5\x9F\xC3\xB6");
}

TEST_F(SystemRegistryStoreTest, AValueOfAWrongTypeOrSizeIsIgnoredAndNothingElseIsLost)
{
    const wchar_t szFour[] = L"4";
    const uint64_t nWide = 1;
    const DWORD nOff = 0;
    SetRaw(kSettingsKeyPath, L"Players", REG_SZ, szFour, sizeof(szFour));  // a number typed as text
    SetRaw(kSettingsKeyPath, L"Pace", REG_QWORD, &nWide, sizeof(nWide));   // 8 bytes
    SetRaw(kSettingsKeyPath, L"Sound", REG_DWORD, &nOff, sizeof(nOff));
    SetRaw(kSettingsKeyPath, L"Status", REG_DWORD, &nOff, sizeof(nOff));
    const uint8_t aPlayed[4] = {9, 0, 0, 0};
    const DWORD nWon = 5;
    const DWORD nLost = 7;
    SetRaw(kStatisticsKey, L"Played2", REG_BINARY, aPlayed, sizeof(aPlayed));  // four bytes, not a DWORD
    SetRaw(kStatisticsKey, L"Won2", REG_DWORD, &nWon, sizeof(nWon));
    SetRaw(kStatisticsKey, L"Lost3", REG_DWORD, &nLost, sizeof(nLost));

    Preferences preferences;
    preferences.Load(m_Store);
    EXPECT_EQ(preferences.Get(kPreferPlayers), Preferences::DefaultOf(kPreferPlayers));
    EXPECT_EQ(preferences.Get(kPreferPace), Preferences::DefaultOf(kPreferPace));
    EXPECT_EQ(preferences.Get(kPreferSound), 0);
    EXPECT_EQ(preferences.Get(kPreferStatus), 0);

    Statistics statistics(m_Store);
    ::testing::internal::CaptureStderr();
    statistics.Load();
    const std::string sErr = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(sErr.find("Played2"), std::string::npos) << sErr;
    // The keys as read are kept beside themselves before a count is written over the odd value.
    const std::string sKept = "HKEY_CURRENT_USER\\" + m_sBase + "\\" + kSettingsKeyPath + ".bad";
    EXPECT_NE(sErr.find("kept as " + sKept), std::string::npos) << sErr;
    EXPECT_EQ(statistics.For(2).nPlayed, 0u);
    EXPECT_EQ(statistics.For(2).nWon, 5u);
    EXPECT_EQ(statistics.For(3).nLost, 7u);

    // The next end of a game writes its counts as DWORDs and leaves the other values as they were.
    statistics.Record(2, GameEnd::HumanWon);
    EXPECT_EQ(GetDword(kStatisticsKey, L"Played2"), 1u);
    EXPECT_EQ(GetDword(kStatisticsKey, L"Won2"), 6u);
    EXPECT_EQ(GetDword(kStatisticsKey, L"Lost3"), 7u);
    EXPECT_EQ(GetText(kSettingsKeyPath, L"Players"), L"4");
    const std::string sKeptStatistics = std::string(kSettingsKeyPath) + ".bad\\Statistics";
    EXPECT_EQ(GetDword(sKeptStatistics.c_str(), L"Played2"), 9u) << "the copy holds the value as it was";
    EXPECT_EQ(GetDword(sKeptStatistics.c_str(), L"Won2"), 5u);
}

}  // namespace
