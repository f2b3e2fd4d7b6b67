#pragma once
// Writes a whole file at once; false (with a stderr line naming it) on failure.
#include <cstddef>
#include <cstdint>
#include <string>

bool WriteFileBytes(const std::string& sPath, const void* pData, size_t nSize);
