#pragma once
// Where the scene floor shows its picture: on the desktop a window that waits for events, in the
// browser the page's canvas drawn in its animation frames (FloorLoop_Posix.cpp, FloorLoop_Web.cpp).
#include <SDL.h>

#include <functional>

// Whether the loading threads are handed the mesh files' text read whole by the caller before they
// start: in the browser a thread's file reads wait for the page's main thread, which is busy making
// the window then; on the desktop each thread reads its own files.
bool FloorReadsMeshesFirst();

// SDL's video must be started. The window with the context the game asks for on this platform (the
// game's client size); null (SDL_GetError says why) when none opens.
SDL_Window* OpenSceneFloorWindow();

// Shows fnPresent's picture (it draws and presents). On the desktop until the window is closed,
// presenting again on every exposure and, after fnKey, on every key pressed. In the browser in the
// next animation frame, marked "first-frame" on the page's timeline, and in every animation frame
// after it when the page's address asks for ?animate, else in the animation frame after each key
// pressed (after fnKey); there the call does not return.
void PresentSceneFloor(const std::function<void()>& fnPresent, const std::function<void()>& fnKey);
