#pragma once
// Failure trace: one stderr line "file(line): call failed (0xXXXXXXXX)".
// Standard output is reserved for the game's own diagnostic lines.
#include "core/Status.h"

void TraceFailure(const char* szFile, int nLine, Status hr, const char* szCall);

#define TRACE_FAILURE(hr, call) TraceFailure(__FILE__, __LINE__, (hr), (call))
