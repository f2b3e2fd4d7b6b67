#include "platform/sdl/DisplayLoss.h"

// A Windows desktop does not go away under a program: a logout ends it with WM_QUIT (SDL_QUIT),
// which the loop handles as the close command.
void LeaveWhenTheDisplayIsLost() {}
