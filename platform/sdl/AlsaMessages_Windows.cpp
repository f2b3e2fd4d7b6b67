#include "platform/sdl/AlsaMessages.h"

// SDL's Windows audio drivers (WASAPI, DirectSound, winmm) write nothing of their own to stderr.
void SilenceAlsaLibraryMessages() {}
