#pragma once
// The stored settings: keys with named, typed values, as the game keeps its window size.
#include <cstdint>
#include <memory>
#include <string>

#include "core/Status.h"

constexpr uint32_t kValueNone = 0;
constexpr uint32_t kValueString = 1;
constexpr uint32_t kValueBinary = 3;
constexpr uint32_t kValueDword = 4;

constexpr Status E_SETTING_NOT_FOUND = static_cast<Status>(0x80070002u);
constexpr Status E_SETTING_MORE_DATA = static_cast<Status>(0x800700EAu);

class SettingsKey {
public:
    virtual ~SettingsKey() = default;  // closing the key keeps what was set in it
    // Copies at most *pnSize bytes of the value; *pnSize becomes the value's size and *pnType its type.
    // A buffer smaller than the value fails with E_SETTING_MORE_DATA and still fills the buffer.
    virtual Status QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType) = 0;
    virtual Status SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Creates or opens a key such as "Software\\DirectX AppWizard Apps\\Dorim".
    virtual Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) = 0;
    // The folder the store keeps its file in, where the game keeps its other files too; "" when
    // there is none (nothing is kept on disk).
    virtual std::string GetFolder() const { return std::string(); }
};
