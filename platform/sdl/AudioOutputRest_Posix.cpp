/*
 * Both calls are empty, as the audio thread may wait here.
 */
#include "platform/sdl/AudioOutputRest.h"

void RestAudioOutput() {}

void WakeAudioOutput() {}
