#include "platform/sdl/HangUp.h"

// A page has no terminal to hang up: the browser ends it by closing the tab.
void EndOnHangUpAsOnTerminate() {}
