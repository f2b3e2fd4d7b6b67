/*
 * Converts between REGEDIT4 text and a list of keys with their values. Parsing first joins
 * continued lines, then takes each line as header, key or value through a LineReader; a bad line
 * is dropped and the rest is kept. Values are held as raw bytes: a string with its terminating
 * zero, a dword as four bytes, lowest first. Formatting writes the same forms, and uses hex for
 * data that the string and dword forms cannot carry, so that type and bytes survive a round trip.
 */
#include "platform/sdl/RegistryText.h"

#include <cstdio>
#include <optional>

#include "platform/Settings.h"

namespace {

constexpr const char* kHeader = "REGEDIT4";

// A cursor over one logical line (continuations already joined).
struct LineReader {
    // A reference, so the line must outlive the reader.
    const std::string& sLine;
    size_t nPos = 0;

    bool AtEnd() const { return nPos >= sLine.size(); }
    // Zero stands for the end of the line; ParseRegistryText drops key and value lines that
    // contain a real zero byte, so the two cannot be confused.
    char Peek() const { return AtEnd() ? '\0' : sLine[nPos]; }
    bool Take(char c)
    {
        if (Peek() != c) {
            return false;
        }
        ++nPos;
        return true;
    }
    // Moves on only after a full match, so the caller can try another form from the same place.
    bool TakeWord(const char* szWord)
    {
        const std::string sWord(szWord);
        if (sLine.compare(nPos, sWord.size(), sWord) != 0) {
            return false;
        }
        nPos += sWord.size();
        return true;
    }
    void SkipSpaces()
    {
        while (Peek() == ' ' || Peek() == '\t') {
            ++nPos;
        }
    }
};

// Gives -1 for anything else, including the zero Peek returns at the end, which is what stops
// ReadHexNumber.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// A quoted string with \\ and \" escapes; the reader stands on the opening quote.
std::optional<std::string> ReadQuoted(LineReader& reader)
{
    if (!reader.Take('"')) {
        return std::nullopt;
    }
    std::string sOut;
    while (!reader.AtEnd()) {
        const char c = reader.sLine[reader.nPos++];
        if (c == '"') {
            return sOut;
        }
        if (c == '\\') {
            if (reader.AtEnd()) {
                return std::nullopt;
            }
            // The escaped character is taken as it stands: \" gives a quote, and \n gives the
            // letter n, not a line break.
            sOut += reader.sLine[reader.nPos++];
        } else {
            sOut += c;
        }
    }
    // The line ended before the closing quote.
    return std::nullopt;
}

// Up to nMaxDigits hex digits (at least one) as a number.
std::optional<uint32_t> ReadHexNumber(LineReader& reader, size_t nMaxDigits)
{
    // Eight digits just fill 32 bits, so callers passing at most 8 cannot overflow it. A surplus
    // digit stays unread and fails the caller's next check: "dword:123456789" leaves the 9, and
    // AtEnd is false.
    uint32_t nValue = 0;
    size_t nDigits = 0;
    while (nDigits < nMaxDigits && HexDigit(reader.Peek()) >= 0) {
        nValue = nValue * 16 + static_cast<uint32_t>(HexDigit(reader.Peek()));
        ++reader.nPos;
        ++nDigits;
    }
    if (nDigits == 0) {
        return std::nullopt;
    }
    return nValue;
}

// "bb,bb,..." to the end of the line; an empty list is allowed.
bool ReadHexBytes(LineReader& reader, std::vector<uint8_t>* pData)
{
    reader.SkipSpaces();
    while (!reader.AtEnd()) {
        const std::optional<uint32_t> nByte = ReadHexNumber(reader, 2);
        if (!nByte) {
            return false;
        }
        pData->push_back(static_cast<uint8_t>(*nByte));
        reader.SkipSpaces();
        if (reader.AtEnd()) {
            break;
        }
        if (!reader.Take(',')) {
            return false;
        }
        reader.SkipSpaces();
        if (reader.AtEnd()) {
            return false;  // a list cut after its comma
        }
    }
    return true;
}

// String data is kept as it is in the registry: the characters and a terminating zero.
std::vector<uint8_t> StringData(const std::string& s)
{
    // "ab" becomes the bytes 61 62 00.
    std::vector<uint8_t> aData(s.begin(), s.end());
    aData.push_back(0);
    return aData;
}

// The first characters choose the form: a quote, "dword:" or "hex". On failure pValue may be
// partly filled, so the caller must discard it.
bool ReadValueData(LineReader& reader, RegistryValue* pValue)
{
    if (reader.Peek() == '"') {
        const std::optional<std::string> sText = ReadQuoted(reader);
        pValue->nType = kValueString;
        if (sText) {
            pValue->aData = StringData(*sText);
        }
        return sText.has_value() && reader.AtEnd();
    }
    if (reader.TakeWord("dword:")) {
        const std::optional<uint32_t> nValue = ReadHexNumber(reader, 8);
        if (!nValue || !reader.AtEnd()) {
            return false;
        }
        pValue->nType = kValueDword;
        for (int i = 0; i < 4; ++i) {
            // Lowest byte first: dword:00000102 is stored as 02 01 00 00.
            pValue->aData.push_back(static_cast<uint8_t>(*nValue >> (8 * i)));
        }
        return true;
    }
    if (!reader.TakeWord("hex")) {
        return false;
    }
    // Plain "hex:" is binary; a number in brackets replaces the type, so "hex(7):" gives type 7
    // with the bytes as listed.
    pValue->nType = kValueBinary;
    if (reader.Take('(')) {
        const std::optional<uint32_t> nType = ReadHexNumber(reader, 8);
        if (!nType || !reader.Take(')')) {
            return false;
        }
        pValue->nType = *nType;
    }
    return reader.Take(':') && ReadHexBytes(reader, &pValue->aData);
}

bool ParseValueLine(const std::string& sLine, RegistryValue* pValue)
{
    LineReader reader{sLine};
    // @ stands for the key's unnamed value, held under an empty name.
    if (reader.Take('@')) {
        pValue->sName.clear();
    } else {
        const std::optional<std::string> sName = ReadQuoted(reader);
        if (!sName) {
            return false;
        }
        pValue->sName = *sName;
    }
    reader.SkipSpaces();
    if (!reader.Take('=')) {
        return false;
    }
    reader.SkipSpaces();
    return ReadValueData(reader, pValue);
}

// regedit ends a broken hex list with ",\"; a quoted string never ends in a bare backslash.
bool ContinuesOnNextLine(const std::string& sLine)
{
    if (sLine.empty() || sLine.back() != '\\') {
        return false;
    }
    // Spaces between comma and backslash are allowed. For a lone backslash size() - 2 wraps round
    // to npos, so the search covers the whole line, finds the backslash itself and the answer is
    // no.
    const size_t nBefore = sLine.find_last_not_of(" \t", sLine.size() - 2);
    return nBefore != std::string::npos && sLine[nBefore] == ',';
}

// Splits the text into logical lines: CR LF or LF ends a line, a trailing backslash continues it
// (regedit breaks long hex lists that way).
std::vector<std::pair<size_t, std::string>> LogicalLines(const std::string& sText)
{
    std::vector<std::pair<size_t, std::string>> aLines;
    std::string sPending;
    size_t nFirstLine = 0;
    size_t nLine = 0;
    size_t nStart = 0;
    // With <= the piece after a final line break is still visited; it is an empty line, which the
    // parser skips.
    while (nStart <= sText.size()) {
        size_t nEnd = sText.find('\n', nStart);
        if (nEnd == std::string::npos) {
            nEnd = sText.size();
        }
        std::string sLine = sText.substr(nStart, nEnd - nStart);
        ++nLine;
        if (!sLine.empty() && sLine.back() == '\r') {
            sLine.pop_back();
        }
        if (sPending.empty()) {
            // A joined line carries the number of its first physical line, which error texts then
            // show.
            nFirstLine = nLine;
        } else {
            // Drops the indentation of a continuation, so "hex:01,\" followed by "  02" becomes
            // "hex:01,02".
            const size_t nIndent = sLine.find_first_not_of(" \t");
            sLine.erase(0, nIndent == std::string::npos ? sLine.size() : nIndent);
        }
        if (ContinuesOnNextLine(sLine)) {
            sLine.pop_back();
            // The comma stays in the text, so sPending is never empty during a continuation and
            // can serve as the sign of one.
            sPending += sLine;
        } else {
            aLines.emplace_back(nFirstLine, sPending + sLine);
            sPending.clear();
        }
        nStart = nEnd + 1;
    }
    // The text ended in the middle of a continuation. A hex list cut here still ends in its comma,
    // so ReadHexBytes refuses it.
    if (!sPending.empty()) {
        aLines.emplace_back(nFirstLine, sPending);
    }
    return aLines;
}

// Returns false so that a caller can report and leave in one statement.
bool Fail(std::string* pError, size_t nLine, const char* szWhat)
{
    *pError = "line " + std::to_string(nLine) + ": " + szWhat;
    return false;
}

// Printable text without the characters that a quoted REGEDIT4 string cannot hold.
bool IsPlainString(const std::vector<uint8_t>& aData)
{
    // The terminating zero is required because the quoted form implies it. A zero further inside
    // fails the range test below, so such data goes out as hex and keeps its full length.
    if (aData.empty() || aData.back() != 0) {
        return false;
    }
    for (size_t i = 0; i + 1 < aData.size(); ++i) {
        if (aData[i] < 0x20 || aData[i] == 0x7F) {
            return false;
        }
    }
    return true;
}

// The reverse of ReadQuoted: a"b is written as "a\"b".
std::string Quote(const std::string& s)
{
    std::string sOut = "\"";
    for (const char c : s) {
        if (c == '"' || c == '\\') {
            sOut += '\\';
        }
        sOut += c;
    }
    return sOut + '"';
}

std::string FormatData(const RegistryValue& value)
{
    // A dword of another length cannot be written in this form and falls through to hex with its
    // type number. The bytes 02 01 00 00 give dword:00000102.
    if (value.nType == kValueDword && value.aData.size() == 4) {
        const uint32_t nValue =
            static_cast<uint32_t>(value.aData[0]) | (static_cast<uint32_t>(value.aData[1]) << 8) |
            (static_cast<uint32_t>(value.aData[2]) << 16) | (static_cast<uint32_t>(value.aData[3]) << 24);
        char szHex[16];
        std::snprintf(szHex, sizeof(szHex), "dword:%08x", nValue);
        return szHex;
    }
    if (value.nType == kValueString && IsPlainString(value.aData)) {
        // Leaves out the terminating zero, which StringData adds again on reading.
        return Quote(std::string(value.aData.begin(), value.aData.end() - 1));
    }
    char szPrefix[24];
    if (value.nType == kValueBinary) {
        std::snprintf(szPrefix, sizeof(szPrefix), "hex:");
    } else {
        // The longest prefix, "hex(ffffffff):", is 14 characters and fits.
        std::snprintf(szPrefix, sizeof(szPrefix), "hex(%x):", value.nType);
    }
    std::string sOut = szPrefix;
    for (size_t i = 0; i < value.aData.size(); ++i) {
        char szByte[4];
        std::snprintf(szByte, sizeof(szByte), "%02x", value.aData[i]);
        sOut += (i == 0 ? "" : ",");
        sOut += szByte;
    }
    return sOut;
}

}  // namespace

// Returns true only when no line was dropped. On false pKeys still holds what could be read,
// except that a wrong or missing header leaves it empty; a caller must therefore look at both the
// result and the list.
bool ParseRegistryText(const std::string& sText, std::vector<RegistryKeyData>* pKeys, std::string* pError,
                       size_t nMaxValueBytes)
{
    pKeys->clear();
    std::vector<RegistryKeyData> aKeys;
    bool bHeader = false;
    bool bInDroppedKey = false;  // the values of a key line that was dropped go with it
    size_t nDropped = 0;
    const auto Drop = [&](size_t nLine, const char* szWhat) {
        if (nDropped++ == 0) {
            Fail(pError, nLine, szWhat);
        }
    };
    for (const auto& [nLine, sRaw] : LogicalLines(sText)) {
        const size_t nFirst = sRaw.find_first_not_of(" \t");
        if (nFirst == std::string::npos || sRaw[nFirst] == ';') {
            continue;
        }
        // The line has a non-blank character at this point, so the search for the last one
        // succeeds.
        const std::string sLine = sRaw.substr(nFirst, sRaw.find_last_not_of(" \t") + 1 - nFirst);
        if (!bHeader) {
            if (sLine != kHeader) {
                return Fail(pError, nLine, "not a REGEDIT4 file");
            }
            bHeader = true;
        } else if (sLine.front() == '[') {
            // Refuses "[]", a missing bracket, and "[-path]", which is regedit's way to delete a
            // key.
            bInDroppedKey = sLine.size() < 3 || sLine.back() != ']' || sLine[1] == '-' ||
                            sLine.find('\0') != std::string::npos;
            if (bInDroppedKey) {
                Drop(nLine, "bad key line");
            } else {
                // Keys are not merged here: a path that occurs twice gives two entries.
                aKeys.push_back(RegistryKeyData{sLine.substr(1, sLine.size() - 2), {}});
            }
        } else if (bInDroppedKey) {
            Drop(nLine, "value of a bad key line");
        } else if (aKeys.empty()) {
            Drop(nLine, "value outside a key");
        } else {
            RegistryValue value;
            if (sLine.find('\0') != std::string::npos || !ParseValueLine(sLine, &value)) {
                Drop(nLine, "bad value line");
            } else if (value.aData.size() > nMaxValueBytes) {
                // The size is that of the decoded data, so a string's terminating zero counts too.
                Drop(nLine, "value larger than the store takes");
            } else {
                aKeys.back().aValues.push_back(std::move(value));
            }
        }
    }
    if (!bHeader) {
        // Text of nothing but blank and comment lines ends here as well.
        return Fail(pError, 1, "empty file");
    }
    *pKeys = std::move(aKeys);
    if (nDropped > 1) {
        *pError += " and " + std::to_string(nDropped - 1) + " more line" + (nDropped > 2 ? "s" : "");
    }
    return nDropped == 0;
}

// Lines end in LF and long hex lists stay on one line; LogicalLines accepts both. Keys and values
// keep their order, and an empty list gives just the header.
std::string FormatRegistryText(const std::vector<RegistryKeyData>& aKeys)
{
    std::string sOut = std::string(kHeader) + "\n";
    for (const RegistryKeyData& key : aKeys) {
        sOut += "\n[" + key.sPath + "]\n";
        for (const RegistryValue& value : key.aValues) {
            sOut += (value.sName.empty() ? std::string("@") : Quote(value.sName)) + "=" + FormatData(value) +
                    "\n";
        }
    }
    return sOut;
}
