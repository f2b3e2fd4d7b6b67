#pragma once
// What the game does when its X display goes away under it (the X server ended, the desktop
// logged out). Xlib's own handler calls exit() on whichever thread met the loss, a frame-loop wake
// from a game thread as well as the loop itself; the exit handlers then wait for the display's
// lock that the other thread holds, and the game would hang for ever. Instead the game says so on
// stderr and ends at once with status 1. The saved game is as the last quiet point wrote it.
void LeaveWhenTheDisplayIsLost();
