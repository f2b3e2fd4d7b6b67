#pragma once
// The player's settings store where the system keeps settings: a REGEDIT4 file on Linux
// (RegistryFileStore), the registry itself on Windows (SystemRegistryStore).
#include <memory>
#include <string>

#include "platform/Settings.h"

// sWhere "": the player's own store. Otherwise, for tests: on Linux the file to use, on Windows the
// key under HKEY_CURRENT_USER that every key is made in.
std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& sWhere);
