#pragma once
// The token stream of a mesh file: runs of non-blank characters separated by blanks, tabs and line
// ends, from a text held in memory or from a file read in pieces as the tokens need it (so a
// reading that stops early has read little of a large file). No read passes the end of the text.
// The first failure is kept, with a description naming the block being read, and every later
// read fails as well.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class FileStream;

class AseTokens {
public:
    explicit AseTokens(std::string_view text) : m_pNext(text.data()), m_pEnd(text.data() + text.size()) {}
    // The text of an open file, from where it stands; the file must outlive the tokens.
    explicit AseTokens(FileStream& file);
    AseTokens(const AseTokens&) = delete;
    AseTokens& operator=(const AseTokens&) = delete;

    // What is being read, for the failure description ("the vertex block of mesh 2").
    void SetContext(const char* szFormat, int32_t nMesh);

    // The next token, valid until the next read.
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
    // The text not yet read as tokens (of a file, by the size it had when it was opened).
    size_t Remaining() const;

private:
    bool FailNotNumber(std::string_view token, const char* szKind);
    // Moves [*ppKeep, m_pEnd) to the front of the buffer and reads more of the file after it;
    // *ppKeep then points at the kept bytes again. False at the end of the file or on a failure.
    bool Refill(const char** ppKeep);

    const char* m_pNext;
    const char* m_pEnd;
    FileStream* m_pFile = nullptr;  // the file the text comes from, or none for a text in memory
    std::string m_Buffer;           // a piece of the file
    size_t m_nFileRead = 0;         // bytes of the file read into the buffer so far
    char m_szContext[64] = "the header";
    std::string m_Error;
};
