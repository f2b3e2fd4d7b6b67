#pragma once
// The token stream of a mesh file held in memory: runs of non-blank characters separated by
// blanks, tabs and line ends. No read passes the end of the text. The first failure is kept,
// with a description naming the block being read, and every later read fails as well.
#include <cstdint>
#include <string>
#include <string_view>

class AseTokens {
public:
    explicit AseTokens(std::string_view text) : m_pNext(text.data()), m_pEnd(text.data() + text.size()) {}

    // What is being read, for the failure description ("the vertex block of mesh 2").
    void SetContext(const char* szFormat, int32_t nMesh);

    bool Next(std::string_view* pToken);
    bool Skip(int32_t nTokens);
    // Skips tokens up to and including the first one equal to szKeyword (whole token, case-sensitive).
    bool SkipPast(std::string_view keyword);
    // A whole token of an optional sign and decimal digits that fits 32 bits.
    bool ReadInt(int32_t* pValue);
    // A whole token of a finite decimal number that fits a float.
    bool ReadFloat(float* pValue);
    // An integer in 0..nMax (a count or an index).
    bool ReadCount(int32_t nMax, const char* szWhat, int32_t* pValue);
    // An integer in 0..nCount - 1 (an index into a list of nCount entries).
    bool ReadIndex(int32_t nCount, const char* szWhat, int32_t* pValue);

    // Records a failure of the data itself (not of the token layout); always returns false.
    bool Fail(const std::string& why);
    bool Failed() const { return !m_Error.empty(); }
    const std::string& Error() const { return m_Error; }
    size_t Remaining() const { return static_cast<size_t>(m_pEnd - m_pNext); }

private:
    bool FailNotNumber(std::string_view token, const char* szKind);

    const char* m_pNext;
    const char* m_pEnd;
    char m_szContext[64] = "the header";
    std::string m_Error;
};
