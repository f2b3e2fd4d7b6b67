#include "platform/sdl/AlsaMessages.h"

// The browser's audio is Web Audio: no ALSA library writes anything.
void SilenceAlsaLibraryMessages() {}
