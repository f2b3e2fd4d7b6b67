/*
 * Opens the file-backed settings store, at its default path unless the caller names another file.
 */
#include "platform/sdl/UserSettings.h"

#include "platform/sdl/RegistryFileStore.h"

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& sWhere)
{
    return std::make_unique<RegistryFileStore>(sWhere.empty() ? RegistryFileStore::DefaultFilePath()
                                                              : sWhere);
}
