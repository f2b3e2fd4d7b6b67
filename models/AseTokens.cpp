/*
 * Cuts text into blank-separated tokens and turns them into checked numbers. Every read goes
 * through Next, which scans the window from m_pNext to m_pEnd; that window lies in the caller's
 * memory or, for a file, in m_Buffer. When a file's window runs out, Refill moves the unfinished
 * part to the front and reads on, so pointers into the buffer, earlier tokens included, go stale.
 * A failure stores its text in m_Error and empties the window, which is how later calls to Next
 * know to stop.
 */
#include "models/AseTokens.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/FileStream.h"

namespace {

// A file is read this much at a time (more when one token is longer).
constexpr size_t kPiece = size_t{1} << 20;

// The blanks of formatted input: space, tab, line feed, vertical tab, form feed, carriage return.
constexpr bool IsBlank(unsigned char c)
{
    // Tab to carriage return are the consecutive codes 9 to 13, so one range covers five of the
    // six blanks, whatever the locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A token as it can be shown on one stderr line: at most 24 printable characters.
std::string Printable(std::string_view token)
{
    std::string s;
    for (size_t i = 0; i < token.size() && i < 24; ++i) {
        const unsigned char c = static_cast<unsigned char>(token[i]);
        s += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
    }
    if (token.size() > 24) {
        s += "...";
    }
    return s;
}

}  // namespace

void AseTokens::SetContext(const char* szFormat, int32_t nMesh)
{
    // szFormat is a printf format that may use one int. A text longer than 63 characters is cut to
    // fit.
    std::snprintf(m_szContext, sizeof m_szContext, szFormat, static_cast<int>(nMesh));
}

AseTokens::AseTokens(FileStream& file) : m_pNext(nullptr), m_pEnd(nullptr), m_pFile(&file) {}

size_t AseTokens::Remaining() const
{
    const size_t nHeld = static_cast<size_t>(m_pEnd - m_pNext);
    if (m_pFile == nullptr || Failed()) {
        return nHeld;
    }
    // The comparison keeps the unsigned difference from wrapping if more bytes were read than
    // Size() tells. With 200 bytes held and 1 MiB read of a 3 MiB file, the result is 2 MiB + 200.
    return nHeld + (m_pFile->Size() > m_nFileRead ? m_pFile->Size() - m_nFileRead : 0);
}

bool AseTokens::Refill(const char** ppKeep)
{
    if (m_pFile == nullptr || Failed()) {
        return false;
    }
    const size_t nKeep = static_cast<size_t>(m_pEnd - *ppKeep);
    // The move has to come before the resize, which may reallocate and leave *ppKeep dangling. The
    // ranges can overlap, hence memmove. The new size is never below nKeep, so the kept bytes
    // survive, and it leaves room to read, so a read of 0 bytes does mean the end of the file.
    if (nKeep > 0 && *ppKeep != m_Buffer.data()) {
        std::memmove(m_Buffer.data(), *ppKeep, nKeep);
    }
    // A token as long as the piece (or longer) makes the piece longer.
    m_Buffer.resize(std::max(kPiece, nKeep * 2));
    std::string sWhy;
    const ptrdiff_t nRead = m_pFile->Read(m_Buffer.data() + nKeep, m_Buffer.size() - nKeep, &sWhy);
    *ppKeep = m_Buffer.data();
    m_pNext = m_Buffer.data();
    m_pEnd = m_Buffer.data() + nKeep + (nRead > 0 ? static_cast<size_t>(nRead) : 0);
    if (nRead < 0) {
        return Fail("file " + sWhy);
    }
    m_nFileRead += static_cast<size_t>(nRead);
    return nRead > 0;
}

bool AseTokens::Next(std::string_view* pToken)
{
    if (Failed()) {
        return false;
    }
    const char* p = m_pNext;
    for (;;) {
        while (p != m_pEnd && IsBlank(static_cast<unsigned char>(*p))) {
            ++p;
        }
        if (p != m_pEnd) {
            break;
        }
        // Here p equals m_pEnd, so nothing is kept and p comes back at the start of the new piece.
        // A text in memory has no more to give and fails at once.
        if (!Refill(&p)) {
            m_pNext = m_pEnd;
            return Failed() ? false : Fail(std::string("file ends in ") + m_szContext);
        }
    }
    const char* pStart = p;
    for (;;) {
        while (p != m_pEnd && !IsBlank(static_cast<unsigned char>(*p))) {
            ++p;
        }
        if (p != m_pEnd || m_pFile == nullptr) {
            break;
        }
        // The token may go on in the next piece of the file.
        const size_t nLength = static_cast<size_t>(p - pStart);
        // Refill moves the token, so p is worked out again from its length. If "-12.5" is cut
        // after "-12", pStart goes to the front of the buffer, nLength is 3 and the scan resumes
        // at ".5".
        const bool bMore = Refill(&pStart);
        if (Failed()) {
            return false;
        }
        p = pStart + nLength;
        if (!bMore) {
            break;  // the file ends with this token
        }
    }
    m_pNext = p;
    *pToken = std::string_view(pStart, static_cast<size_t>(p - pStart));
    return true;
}

bool AseTokens::Skip(int32_t nTokens)
{
    std::string_view token;
    for (int32_t i = 0; i < nTokens; ++i) {
        if (!Next(&token)) {
            return false;
        }
    }
    return true;
}

bool AseTokens::SkipPast(std::string_view keyword)
{
    std::string_view token;
    // Without a match this uses up the rest of the text, and Next has then already recorded the
    // failure.
    while (Next(&token)) {
        if (token == keyword) {
            return true;
        }
    }
    return false;
}

bool AseTokens::ReadInt(int32_t* pValue)
{
    std::string_view token;
    if (!Next(&token)) {
        return false;
    }
    const char* p = token.data();
    const char* pEnd = p + token.size();
    const bool bNegative = *p == '-';
    if (*p == '-' || *p == '+') {
        ++p;
    }
    if (p == pEnd) {
        return FailNotNumber(token, "an integer");
    }
    int64_t nValue = 0;
    for (; p != pEnd; ++p) {
        if (!IsDigit(*p)) {
            return FailNotNumber(token, "an integer");
        }
        nValue = nValue * 10 + (*p - '0');
        // Checking after each digit keeps nValue at 2147483648 or less before the next
        // multiplication, so a token of any length cannot overflow the 64 bits.
        if (nValue > INT32_MAX + int64_t{1}) {
            return FailNotNumber(token, "a 32-bit integer");
        }
    }
    nValue = bNegative ? -nValue : nValue;
    // The loop lets 2147483648 through for either sign; negated it is the smallest 32-bit integer,
    // while without a minus it is refused here.
    if (nValue > INT32_MAX) {
        return FailNotNumber(token, "a 32-bit integer");
    }
    *pValue = static_cast<int32_t>(nValue);
    return true;
}

bool AseTokens::ReadFloat(float* pValue)
{
    std::string_view token;
    if (!Next(&token)) {
        return false;
    }
    const char* p = token.data();
    const char* pEnd = p + token.size();
    // A decimal number only: not "inf", "nan" or a hexadecimal float, which strtof would also take;
    // none of them is a mesh coordinate. (strtof, since not every C++ library has from_chars for
    // floats; the game never changes the C locale, so the decimal point is '.'.)
    const char* pDigits = (*p == '+' || *p == '-') ? p + 1 : p;
    if (pDigits == pEnd || !(IsDigit(*pDigits) || *pDigits == '.')) {
        return FailNotNumber(token, "a number");
    }
    for (const char* q = pDigits; q != pEnd; ++q) {
        if (!IsDigit(*q) && *q != '.' && *q != 'e' && *q != 'E' && *q != '+' && *q != '-') {
            return FailNotNumber(token, "a float");
        }
    }
    // strtof needs a terminated string, and a token is only a view into a longer text.
    const std::string sNumber(p, pEnd);
    char* pParsedEnd = nullptr;
    // strtof does not clear errno on success, so an old ERANGE would refuse a good number. The end
    // pointer catches what the character check lets by: "1e5+3" stops at the second sign.
    errno = 0;
    const float fValue = std::strtof(sNumber.c_str(), &pParsedEnd);
    if (errno == ERANGE || pParsedEnd != sNumber.c_str() + sNumber.size() || !std::isfinite(fValue)) {
        return FailNotNumber(token, "a float");
    }
    *pValue = fValue;
    return true;
}

bool AseTokens::ReadCount(int32_t nMax, const char* szWhat, int32_t* pValue)
{
    if (!ReadInt(pValue)) {
        return false;
    }
    // nMax itself is allowed, unlike nCount in ReadIndex. A refused number has already been stored
    // in *pValue, so callers must go by the return value.
    if (*pValue < 0 || *pValue > nMax) {
        return Fail(std::string(szWhat) + " " + std::to_string(*pValue) + " is outside 0.." +
                    std::to_string(nMax) + " in " + m_szContext);
    }
    return true;
}

bool AseTokens::ReadIndex(int32_t nCount, const char* szWhat, int32_t* pValue)
{
    if (!ReadInt(pValue)) {
        return false;
    }
    if (*pValue < 0 || *pValue >= nCount) {
        return Fail(std::string(szWhat) + " " + std::to_string(*pValue) + " is out of range (" +
                    std::to_string(nCount) + " entries) in " + m_szContext);
    }
    return true;
}

bool AseTokens::Fail(const std::string& why)
{
    // Failed() tests whether m_Error is empty, so why must not be an empty string.
    if (m_Error.empty()) {
        m_Error = why;
    }
    m_pNext = m_pEnd;
    return false;
}

bool AseTokens::FailNotNumber(std::string_view token, const char* szKind)
{
    return Fail("\"" + Printable(token) + "\" is not " + szKind + " in " + m_szContext);
}
