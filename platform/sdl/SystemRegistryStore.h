#pragma once
// The settings store of the Windows game: the system registry itself, under HKEY_CURRENT_USER,
// with the key and value names and types the game asks for (REG_DWORD, REG_SZ, REG_BINARY); text
// is UTF-8 to the game and UTF-16 in the registry, as other programs read it. The game's other
// files go to %APPDATA%\Dorim. Every key opened is closed when its SettingsKey goes.
#include <memory>
#include <string>

#include "platform/Settings.h"

class SystemRegistryStore : public SettingsStore {
public:
    // sBase "": the player's own keys. Otherwise every key is made under HKCU\sBase instead (tests).
    explicit SystemRegistryStore(std::string sBase = std::string());

    Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) override;
    std::string GetFolder() const override;

    // %APPDATA%\Dorim (the roaming application data folder), "" when the system names none.
    static std::string DefaultFolder();

private:
    std::string m_sBase;
    std::string m_sFolder;
};
