#pragma once
// One open key of the system registry (SystemRegistryStore); closed when destroyed.
#include "platform/Settings.h"

class SystemRegistryKey : public SettingsKey {
public:
    explicit SystemRegistryKey(void* hKey) : m_hKey(hKey) {}
    ~SystemRegistryKey() override;
    SystemRegistryKey(const SystemRegistryKey&) = delete;
    SystemRegistryKey& operator=(const SystemRegistryKey&) = delete;

    Status QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType) override;
    Status SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize) override;

private:
    void* m_hKey;  // HKEY
};
