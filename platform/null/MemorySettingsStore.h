#pragma once
// Stored settings kept in memory: keys by path, values by name with their types and bytes. Paths
// and names compare without regard to case, as the registry's do.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Settings.h"

struct MemorySettingsValue {
    uint32_t nType = kValueNone;
    std::vector<uint8_t> aBytes;
    bool operator==(const MemorySettingsValue&) const = default;
};

// Orders names by their lower-case letters.
struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

using MemorySettingsValues = std::map<std::string, MemorySettingsValue, NoCaseLess>;
// Every key's values by the key's path.
using MemorySettingsContents = std::map<std::string, MemorySettingsValues>;

class MemorySettingsStore : public SettingsStore {
public:
    MemorySettingsStore() = default;
    MemorySettingsStore(const MemorySettingsStore&) = delete;
    MemorySettingsStore& operator=(const MemorySettingsStore&) = delete;

    Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) override;
    // "" unless a test gives it a folder for the game's files.
    std::string GetFolder() const override { return m_sFolder; }
    // Keeps a copy of the contents as they are now (tests look at it with KeptCopies).
    Status KeepAsRead(std::string* psKept, std::string* psWhy) override;

    // Test helpers.
    void SetFailCreateKey(bool bFail) { m_bFailCreateKey = bFail; }
    void SetFolder(std::string sFolder) { m_sFolder = std::move(sFolder); }
    void Put(const std::string& sPath, const std::string& sName, uint32_t nType, std::vector<uint8_t> aBytes);
    void PutDword(const std::string& sPath, const std::string& sName, uint32_t nValue);
    // The stored value, or null.
    const MemorySettingsValue* Find(const std::string& sPath, const std::string& sName) const;
    // The value of a 4-byte REG_DWORD; none for a value missing or of another size or type.
    std::optional<uint32_t> FindDword(const std::string& sPath, const std::string& sName) const;
    int32_t GetCreateKeyCalls() const { return m_nCreateKeyCalls; }
    MemorySettingsContents Contents() const;
    void SetContents(const MemorySettingsContents& contents);
    void SetKeepFails(bool bFails) { m_bKeepFails = bFails; }
    // Runs whenever a changed key is closed: the moment a store on disk writes its file.
    void SetWriteObserver(std::function<void()> fnOnWrite) { m_fnOnWrite = std::move(fnOnWrite); }
    const std::vector<MemorySettingsContents>& KeptCopies() const { return m_aKeptCopies; }

private:
    std::map<std::string, std::shared_ptr<MemorySettingsValues>, NoCaseLess> m_Keys;
    std::string m_sFolder;
    bool m_bFailCreateKey = false;
    bool m_bKeepFails = false;
    std::function<void()> m_fnOnWrite;
    std::vector<MemorySettingsContents> m_aKeptCopies;
    int32_t m_nCreateKeyCalls = 0;
};
