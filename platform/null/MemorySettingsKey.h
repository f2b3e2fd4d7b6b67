#pragma once
// One open key of a MemorySettingsStore.
#include <memory>

#include "platform/Settings.h"
#include "platform/null/MemorySettingsStore.h"

class MemorySettingsKey : public SettingsKey {
public:
    explicit MemorySettingsKey(std::shared_ptr<MemorySettingsValues> pValues) : m_pValues(std::move(pValues))
    {
    }

    Status QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType) override;
    Status SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize) override;

private:
    std::shared_ptr<MemorySettingsValues> m_pValues;
};
