/*
 * Judges by the attributes alone, without opening the file; a path whose attributes cannot be read
 * is not regular.
 */
#include "core/RegularFile.h"

#include <windows.h>

#include "core/WindowsText.h"

bool IsRegularFile(const std::string& sPath)
{
    const DWORD nAttributes = ::GetFileAttributesW(WideFromUtf8(sPath).c_str());
    return nAttributes != INVALID_FILE_ATTRIBUTES &&
           (nAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}
