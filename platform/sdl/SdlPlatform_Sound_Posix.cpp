/*
 * Hands the caller a new SDL sound manager to own.
 */
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlSoundManager.h"

std::unique_ptr<SoundManager> SdlPlatform::CreateSoundManager()
{
    return std::make_unique<SdlSoundManager>();
}
