#pragma once
// One open key of a RegistryFileStore. Closing a key that was changed writes the store's file.
#include <cstddef>

#include "platform/Settings.h"

class RegistryFileStore;

class RegistryFileKey : public SettingsKey {
public:
    RegistryFileKey(RegistryFileStore& store, size_t nIndex, bool bCreated);
    ~RegistryFileKey() override;
    RegistryFileKey(const RegistryFileKey&) = delete;
    RegistryFileKey& operator=(const RegistryFileKey&) = delete;

    Status QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType) override;
    Status SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize) override;

private:
    RegistryFileStore& m_Store;
    size_t m_nIndex = 0;
    bool m_bChanged = false;
};
