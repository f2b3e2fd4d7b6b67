#include "platform/sdl/SystemRegistryStore.h"
#include "platform/sdl/UserSettings.h"

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& sWhere)
{
    return std::make_unique<SystemRegistryStore>(sWhere);
}
