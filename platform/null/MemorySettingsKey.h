#pragma once
// One open key of a MemorySettingsStore.
#include <functional>
#include <memory>

#include "platform/Settings.h"
#include "platform/null/MemorySettingsStore.h"

class MemorySettingsKey : public SettingsKey {
public:
    // fnOnWrite (may be empty) runs when a key that was changed is closed, where a store on disk
    // writes its file.
    MemorySettingsKey(std::shared_ptr<MemorySettingsValues> pValues, const std::function<void()>& fnOnWrite)
        : m_pValues(std::move(pValues)), m_fnOnWrite(fnOnWrite)
    {
    }
    ~MemorySettingsKey() override;
    MemorySettingsKey(const MemorySettingsKey&) = delete;
    MemorySettingsKey& operator=(const MemorySettingsKey&) = delete;

    Status QueryValue(const char* szName, void* pData, uint32_t* pnSize, uint32_t* pnType) override;
    Status SetValue(const char* szName, uint32_t nType, const void* pData, uint32_t nSize) override;

private:
    std::shared_ptr<MemorySettingsValues> m_pValues;
    const std::function<void()>& m_fnOnWrite;
    bool m_bChanged = false;
};
