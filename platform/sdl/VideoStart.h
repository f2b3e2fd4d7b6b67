#pragma once
// Starting SDL's video on the display the player means: the desktop's X11 or Wayland display, or
// the browser page's canvas.
#include <string>

// Starts SDL's video and events. On failure *psWhy says which display refused and why.
bool StartVideo(std::string* psWhy);

// Whether the started driver draws nowhere although nobody asked for it by name (then the player
// would see no window at all).
bool IsHeadlessDriverByDefault();
