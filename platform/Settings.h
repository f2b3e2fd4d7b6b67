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
constexpr Status E_SETTING_INVALID_ARG = static_cast<Status>(0x80070057u);

// The raw contract a store implements; the game reads and writes through platform/StoredValue.h.
class SettingsKey {
public:
    virtual ~SettingsKey() = default;  // closing the key keeps what was set in it
    // A value missing fails with E_SETTING_NOT_FOUND. Otherwise *pnSize (when given) becomes the
    // value's size and *pnType (when given) its type, and at most the first *pnSize bytes are
    // copied to pData: a buffer smaller than the value fails with E_SETTING_MORE_DATA and is still
    // filled. Without pData the call only asks for the size and type and succeeds; pData without
    // pnSize fails with E_SETTING_INVALID_ARG. Names compare without regard to case.
    virtual Status QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType) = 0;
    // Sets the value's type and nSize bytes, in place of any value of that name.
    virtual Status SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize) = 0;
};

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Creates or opens a key such as "Software\\DirectX AppWizard Apps\\Dorim"; paths compare
    // without regard to case.
    virtual Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) = 0;
    // CreateKey's key, or null when it failed.
    std::unique_ptr<SettingsKey> OpenKey(const char* szPath)
    {
        std::unique_ptr<SettingsKey> pKey;
        if (Failed(CreateKey(szPath, &pKey))) {
            pKey.reset();
        }
        return pKey;
    }
    // The folder the store keeps its file in, where the game keeps its other files too; "" when
    // there is none (nothing is kept on disk).
    virtual std::string GetFolder() const { return std::string(); }
    // Keeps the settings as they were when the store read them, under a name of their own: called
    // before a value that could not be read is written over. S_OK with *psKept naming the copy;
    // a failure, with *psWhy, means the caller must not write over that value.
    virtual Status KeepAsRead(std::string* /*psKept*/, std::string* psWhy)
    {
        *psWhy = "this store keeps no copies";
        return E_FAIL;
    }
};
