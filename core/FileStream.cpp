/*
 * Holds the failure texts and byte limit shared by the platform forms.
 */
#include "core/FileStream.h"

Status FileStream::Fail(std::string* psWhy, std::string sWhy)
{
    *psWhy = std::move(sWhy);
    return E_FAIL;
}

std::string FileStream::TooLarge(size_t nMaxBytes)
{
    return "is larger than " + std::to_string(nMaxBytes) + " bytes";
}

ptrdiff_t FileStream::Counted(ptrdiff_t nRead, std::string* psWhy)
{
    if (nRead <= 0) {
        return nRead;
    }
    m_nRead += static_cast<size_t>(nRead);
    // Counts what really arrived, so a file that grows after opening still fails.
    if (m_nRead > m_nMaxBytes) {
        *psWhy = TooLarge(m_nMaxBytes);
        return -1;
    }
    return nRead;
}
