#pragma once
// The ALSA library writes its own lines to stderr when no sound card exists, before SDL reports the
// same failure once, and the game traces that failure itself.

// Stops libasound's own error lines for the rest of the process (nothing happens without it).
void SilenceAlsaLibraryMessages();
