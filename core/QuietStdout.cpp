/*
 * Redirects the descriptor beneath stdout and keeps a duplicate to restore.
 */
#include "core/QuietStdout.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

QuietStdout::QuietStdout()
{
    std::fflush(stdout);
    const int nNull = open("/dev/null", O_WRONLY);
    if (nNull < 0) {
        return;
    }
    m_nSaved = dup(STDOUT_FILENO);
    dup2(nNull, STDOUT_FILENO);
    close(nNull);
}

QuietStdout::~QuietStdout()
{
    // Buffered lines must go to /dev/null before the switch back, or they would appear in the
    // restored output.
    std::fflush(stdout);
    if (m_nSaved >= 0) {
        dup2(m_nSaved, STDOUT_FILENO);
        close(m_nSaved);
    }
}
