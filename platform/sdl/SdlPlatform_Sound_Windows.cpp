#include "platform/sdl/SdlPlatform.h"

// The Windows build has no sound manager yet: SDL_mixer is not built for it, and the game's own
// mixer on SDL's audio device takes its place. Without a manager the game runs silent, as it does
// on a machine without a sound device.
std::unique_ptr<SoundManager> SdlPlatform::CreateSoundManager()
{
    return nullptr;
}
