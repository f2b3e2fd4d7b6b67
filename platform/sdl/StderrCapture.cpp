/*
 * Points the standard error descriptor at a temporary file and later puts it back. Restore both
 * undoes this and reads the file; it resets m_nSaved and m_nFile, so the destructor finds nothing
 * left after Take.
 */
#include "platform/sdl/StderrCapture.h"

#include <unistd.h>

#include <cstdio>

StderrCapture::StderrCapture()
{
    // Text buffered before the capture must still reach the real standard error.
    std::fflush(stderr);
    std::FILE* pFile = std::tmpfile();
    if (pFile == nullptr) {
        return;
    }
    m_nFile = ::dup(::fileno(pFile));
    std::fclose(pFile);  // the file lives on through the copy of its descriptor
    m_nSaved = ::dup(STDERR_FILENO);
    if (m_nFile < 0 || m_nSaved < 0 || ::dup2(m_nFile, STDERR_FILENO) < 0) {
        Restore();
    }
}

StderrCapture::~StderrCapture()
{
    const std::string sCaught = Restore();
    if (!sCaught.empty()) {
        std::fputs(sCaught.c_str(), stderr);
    }
}

std::string StderrCapture::Take()
{
    return Restore();
}

std::string StderrCapture::Restore()
{
    std::string sCaught;
    // Flushed before the descriptor is switched back, so buffered lines are caught too.
    std::fflush(stderr);
    if (m_nSaved >= 0) {
        ::dup2(m_nSaved, STDERR_FILENO);
        ::close(m_nSaved);
        m_nSaved = -1;
    }
    if (m_nFile >= 0) {
        char szBuffer[1024];
        ssize_t nRead = 0;
        ::lseek(m_nFile, 0, SEEK_SET);
        while ((nRead = ::read(m_nFile, szBuffer, sizeof(szBuffer))) > 0) {
            sCaught.append(szBuffer, static_cast<size_t>(nRead));
        }
        ::close(m_nFile);
        m_nFile = -1;
    }
    return sCaught;
}
