#include "platform/sdl/DisplayLoss.h"

#include <SDL_syswm.h>
#include <unistd.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
int LeaveOnLostConnection(Display* /*pDisplay*/)
{
    static const char kLine[] = "Dorim: the connection to the display was lost\n";
    // Only calls that are safe wherever the loss was met: no locks, no exit handlers.
    const ssize_t nWritten = write(STDERR_FILENO, kLine, sizeof(kLine) - 1);
    (void)nWritten;
    _exit(1);
}
#endif

}  // namespace

void LeaveWhenTheDisplayIsLost()
{
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(LeaveOnLostConnection);
#endif
}
