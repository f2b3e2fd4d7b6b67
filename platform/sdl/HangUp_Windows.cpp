#include "platform/sdl/HangUp.h"

// There is no hang-up signal: a closed console ends the process through the system's own events.
void EndOnHangUpAsOnTerminate() {}
