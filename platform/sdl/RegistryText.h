#pragma once
// The REGEDIT4 text format of a settings file: sections of "[KEY\PATH]" followed by
// "name"=value lines, where a value is dword:xxxxxxxx, "string", hex:bb,bb,... or hex(t):bb,...
// Only the parsing and the writing live here; RegistryFileStore owns the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct RegistryValue {
    std::string sName;  // "" is the key's default value, written as @
    uint32_t nType = 0;
    std::vector<uint8_t> aData;
};

struct RegistryKeyData {
    std::string sPath;  // full path as written, e.g. "HKEY_CURRENT_USER\Software\..."
    std::vector<RegistryValue> aValues;
};

// Parses a whole file. A line that cannot be read (or a value over nMaxValueBytes) is dropped and
// the rest kept: then returns false with *pError saying what was dropped first and where. A file
// without the REGEDIT4 header gives nothing at all. *pKeys holds every key and value that was read.
bool ParseRegistryText(const std::string& sText, std::vector<RegistryKeyData>* pKeys, std::string* pError,
                       size_t nMaxValueBytes = SIZE_MAX);

// The file text of the keys: REGEDIT4 header, one section per key, values in their order.
std::string FormatRegistryText(const std::vector<RegistryKeyData>& aKeys);
