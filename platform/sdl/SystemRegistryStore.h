#pragma once
// The settings store of the Windows game: the system registry itself, under HKEY_CURRENT_USER,
// with the key and value names and types the game asks for (REG_DWORD, REG_SZ, REG_BINARY); text
// is UTF-8 to the game and UTF-16 in the registry, as other programs read it. The game's other
// files go to %APPDATA%\Dorim. Every key opened is closed when its SettingsKey goes. The keys as
// they were read can be kept beside themselves, as "Dorim.bad" (or .bad.1 ...), before a value that
// could not be read is written over.
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"

class SystemRegistryStore : public SettingsStore {
public:
    // sBase "": the player's own keys. Otherwise every key is made under HKCU\sBase instead (tests).
    explicit SystemRegistryStore(std::string sBase = std::string());

    Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) override;
    std::string GetFolder() const override;
    // Copies each key opened so far (with its subkeys) to the first free of its name + ".bad",
    // ".bad.1" ... beside it; a key inside one copied already goes with it.
    Status KeepAsRead(std::string* psKept, std::string* psWhy) override;

    // %APPDATA%\Dorim (the roaming application data folder), "" when the system names none.
    static std::string DefaultFolder();

private:
    std::string m_sBase;
    std::string m_sFolder;
    std::vector<std::string> m_asOpened;  // the keys opened so far, under HKEY_CURRENT_USER
    std::string m_sKeptAs;                // where KeepAsRead kept them, once it has
};
