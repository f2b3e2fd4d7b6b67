#pragma once
// The settings store of the desktop game: the current user's keys kept in a REGEDIT4 text file,
// by default ${XDG_CONFIG_HOME:-$HOME/.config}/Dorim/registry.reg.
// The file is read at the first CreateKey, after the temporaries of a killed save are removed. A
// file that cannot be read, or only in part, is never overwritten blind: it is first kept as
// registry.reg.bad (or .bad.1, .bad.2 ...), every key and value that could be read is used, and one
// line on stderr says so; when it cannot be kept, nothing is written this run. Closing a key that was changed
// writes the whole file atomically; a failed write is reported on stderr once, until a write
// succeeds again, and the game goes on. A file that is a symbolic link is written through to the
// file it names; a link that leads nowhere is named once and left alone.
// Keys and value names compare without regard to case and keep the spelling they were made with.
// Main thread only. Keys must be closed before the store is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/sdl/RegistryText.h"

class RegistryFileStore : public SettingsStore {
public:
    RegistryFileStore();  // the default file of the current user
    explicit RegistryFileStore(std::string sFilePath);
    RegistryFileStore(const RegistryFileStore&) = delete;
    RegistryFileStore& operator=(const RegistryFileStore&) = delete;

    Status CreateKey(const char* szPath, std::unique_ptr<SettingsKey>* ppKey) override;
    std::string GetFolder() const override;
    // The file as it was read, as registry.reg.bad (or .bad.1 ...), beside the file a link names;
    // the copy made at the start of a file that could not be read whole serves as well.
    Status KeepAsRead(std::string* psKept, std::string* psWhy) override;

    // The default file from the environment alone.
    static std::string DefaultFilePath();

    // For the open keys: the key's data, and a note that it changed.
    RegistryKeyData& KeyAt(size_t nIndex) { return m_aKeys[nIndex]; }
    void MarkChanged() { m_bDirty = true; }
    // Writes the file if anything changed since it was last written.
    void Flush();

private:
    void LoadOnce();
    size_t FindOrAddKey(const std::string& sFullPath);

    std::string m_sFilePath;
    std::vector<RegistryKeyData> m_aKeys;
    bool m_bLoaded = false;
    bool m_bDirty = false;
    bool m_bMayWrite = true;       // false when the file could not be read and could not be kept
    bool m_bWriteFailing = false;  // the last write failed and was reported
    bool m_bReadFile = false;      // a file was read at the start; m_sAsRead holds its bytes
    std::string m_sAsRead;
    std::string m_sKeptAs;  // where the file as read is kept, once it is
};
