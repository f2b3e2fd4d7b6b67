#pragma once
// Where the audio callback must not wait (the browser's, on its main thread), the mixer hands
// over silence buffer after buffer while nothing sounds; instead the output rests once it has run
// dry, and wakes when a sound starts. Where the audio thread waits inside the mixer (the desktop),
// neither is needed and both do nothing.

// The mixer has nothing left to play: the output stops asking for buffers. Any thread.
void RestAudioOutput();
// A sound has started: the output asks for buffers again. Any thread.
void WakeAudioOutput();
