// The game's readers of a stored value, on the store the headless game uses, and the raw
// contract that store keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/StoredValue.h"
#include "platform/null/MemorySettingsStore.h"
#include "tests/support/SettingsContract.h"

namespace {
constexpr const char* kKey = "Software\\Dorim Tests\\Values";
// Placed in the output before each read. If it is still there afterwards, the reader left the
// caller's value alone.
constexpr uint32_t kUntouched = 0xDEADBEEF;
const std::string kUntouchedText = "untouched";

// Adds no terminating zero, so each case decides for itself whether its string has one.
std::vector<uint8_t> Bytes(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// What the three readers return for one stored value, each status paired with the output it leaves
// behind.
struct Reads {
    StoredRead fourBytes;
    uint32_t nFourBytes;
    StoredRead dword;
    uint32_t nDword;
    StoredRead string;
    std::string sString;
};
}  // namespace

// ReadFourBytes looks only at the size, ReadDword wants the DWORD type as well, and ReadString
// wants the string type. A refused read must not touch its output.
TEST(StoredValue, EachReaderKeepsItsRule)
{
    using R = StoredRead;
    struct Case {
        const char* szName;
        uint32_t nType;
        std::vector<uint8_t> aBytes;
        Reads expected;
    };
    // Low byte first: 0x20 + 0x03 * 256 = 32 + 768 = 800.
    const std::vector<uint8_t> k800 = {0x20, 0x03, 0, 0};
    // The closing zero of a string may be absent, but a zero inside it is refused. That last row
    // is 61 00 62 00, exactly four bytes, so ReadFourBytes accepts it as 0x00620061 even though it
    // is a string. Its explicit length of 3 is needed, or the text would end at the inner zero.
    const Case cases[] = {
        {"a DWORD", kValueDword, k800, {R::Ok, 800, R::Ok, 800, R::Bad, kUntouchedText}},
        {"4 bytes of another type",
         kValueBinary,
         k800,
         {R::Ok, 800, R::Bad, kUntouched, R::Bad, kUntouchedText}},
        {"2 bytes", kValueDword, {1, 2}, {R::Bad, kUntouched, R::Bad, kUntouched, R::Bad, kUntouchedText}},
        {"8 bytes",
         kValueBinary,
         std::vector<uint8_t>(8, 1),
         {R::Bad, kUntouched, R::Bad, kUntouched, R::Bad, kUntouchedText}},
        {"a string",
         kValueString,
         Bytes(std::string("Dorim") + '\0'),
         {R::Bad, kUntouched, R::Bad, kUntouched, R::Ok, "Dorim"}},
        {"a string without its zero",
         kValueString,
         Bytes("ab"),
         {R::Bad, kUntouched, R::Bad, kUntouched, R::Ok, "ab"}},
        {"an empty string", kValueString, {0}, {R::Bad, kUntouched, R::Bad, kUntouched, R::Ok, ""}},
        {"a zero inside a string",
         kValueString,
         Bytes(std::string("a\0b", 3) + '\0'),
         {R::Ok, 0x00620061, R::Bad, kUntouched, R::Bad, kUntouchedText}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.szName);
        MemorySettingsStore store;
        store.Put(kKey, "Value", c.nType, c.aBytes);
        const std::unique_ptr<SettingsKey> pKey = store.OpenKey(kKey);
        // No case expects Missing, so a status that stays at this starting value fails the
        // comparison.
        Reads reads{R::Missing, kUntouched, R::Missing, kUntouched, R::Missing, kUntouchedText};
        reads.fourBytes = ReadFourBytes(*pKey, "Value", &reads.nFourBytes);
        reads.dword = ReadDword(*pKey, "Value", &reads.nDword);
        reads.string = ReadString(*pKey, "Value", &reads.sString);
        EXPECT_EQ(reads.fourBytes, c.expected.fourBytes);
        EXPECT_EQ(reads.nFourBytes, c.expected.nFourBytes);
        EXPECT_EQ(reads.dword, c.expected.dword);
        EXPECT_EQ(reads.nDword, c.expected.nDword);
        EXPECT_EQ(reads.string, c.expected.string);
        EXPECT_EQ(reads.sString, c.expected.sString);
    }
}

// A value that was never written must report Missing, not Bad, and leave the caller's default in
// place: nValue stays 7.
TEST(StoredValue, MissingIsToldFromBadAndWhatIsWrittenComesBack)
{
    MemorySettingsStore store;
    const std::unique_ptr<SettingsKey> pKey = store.OpenKey(kKey);
    int32_t nValue = 7;
    std::string sValue = kUntouchedText;
    EXPECT_EQ(ReadFourBytes(*pKey, "Width", &nValue), StoredRead::Missing);
    EXPECT_EQ(ReadDword(*pKey, "Width", &nValue), StoredRead::Missing);
    EXPECT_EQ(ReadString(*pKey, "Name", &sValue), StoredRead::Missing);
    EXPECT_EQ(nValue, 7);
    EXPECT_EQ(sValue, kUntouchedText);

    // A negative number goes through the unsigned four bytes and must come back as -2.
    ASSERT_EQ(WriteDword(*pKey, "Width", -2), S_OK);
    ASSERT_EQ(WriteString(*pKey, "Name", "Liberation Serif"), S_OK);
    EXPECT_EQ(ReadDword(*pKey, "Width", &nValue), StoredRead::Ok);
    EXPECT_EQ(nValue, -2);
    EXPECT_EQ(ReadString(*pKey, "Name", &sValue), StoredRead::Ok);
    EXPECT_EQ(sValue, "Liberation Serif");
    // Stored as the registry keeps them: a 4-byte REG_DWORD, a REG_SZ with its terminating zero.
    EXPECT_EQ(store.Find(kKey, "Width")->nType, kValueDword);
    // "Liberation Serif" has 16 characters, plus one for the terminating zero.
    EXPECT_EQ(store.Find(kKey, "Name")->aBytes.size(), 17u);
}

// The checks live in a shared helper that takes the store as its argument. This runs them on a
// fresh, empty memory store.
TEST(StoredValue, TheMemoryStoreKeepsTheContract)
{
    MemorySettingsStore store;
    ExpectSettingsContract(store);
}
