#include "platform/sdl/RegistryFileStore.h"
#include "platform/sdl/UserSettings.h"

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& sWhere)
{
    return std::make_unique<RegistryFileStore>(sWhere.empty() ? RegistryFileStore::DefaultFilePath()
                                                              : sWhere);
}
