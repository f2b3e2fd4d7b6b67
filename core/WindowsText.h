#pragma once
// UTF-8 (the game's strings) to UTF-16 (the Windows API's) and back, and the system's own words
// for an error code. Used by the Windows forms of the platform's files only.
#include <string>

#include "core/Status.h"

std::wstring WideFromUtf8(const std::string& sText);
std::string Utf8FromWide(const std::wstring& sText);

// The system's message for a GetLastError() code, without the trailing line break.
std::string WindowsErrorText(unsigned long nError);

// A Windows error code as the status the game passes on (0x8007xxxx, S_OK for ERROR_SUCCESS).
Status StatusFromWindowsError(long nError);
