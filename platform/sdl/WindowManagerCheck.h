#pragma once
// Whether anyone will ever report the borders of a window. SDL learns them from the window
// manager's _NET_FRAME_EXTENTS, which only an EWMH window manager sets; with none (a bare X server
// such as Xvfb, or a video driver without borders) waiting for them only delays the first frame.
#include <SDL_video.h>

// False when the video driver cannot report borders at all, or when the X display has no live EWMH
// window manager (no _NET_SUPPORTING_WM_CHECK window naming itself); true otherwise.
bool MayReportBorders(SDL_Window* pWindow);
