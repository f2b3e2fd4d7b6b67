/*
 * Prints a failed call to stderr, the path cut to its last part: "core/Trace.cpp" becomes
 * "Trace.cpp".
 */
#include "core/Trace.h"

#include <cstdio>
#include <cstring>

void TraceFailure(const char* szFile, int nLine, Status hr, const char* szCall)
{
    const char* szBase = std::strrchr(szFile, '/');
    szBase = szBase ? szBase + 1 : szFile;
    std::fprintf(stderr, "%s(%d): %s failed (0x%08X)\n", szBase, nLine, szCall, static_cast<unsigned>(hr));
}
