/*
 * Hands the caller's key prefix, empty or not, straight to the registry store.
 */
#include "platform/sdl/UserSettings.h"

#include "platform/sdl/SystemRegistryStore.h"

std::unique_ptr<SettingsStore> OpenUserSettings(const std::string& sWhere)
{
    return std::make_unique<SystemRegistryStore>(sWhere);
}
