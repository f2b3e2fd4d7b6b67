/*
 * Decides whether waiting for a window's borders can pay off. SDL's driver is asked first; on X11
 * the root window's check property is then followed to the window it names, which must name itself
 * in turn. A driver other than X11 that answers the first question counts as able to report.
 */
#include "platform/sdl/WindowManagerCheck.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

// A window manager that has gone leaves the root's property naming a window that no longer exists;
// asking that window is an X error, which must not end the program.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

bool ReadWindowProperty(Display* pDisplay, Window window, Atom property, Window* pValue)
{
    Atom type = None;
    int nFormat = 0;
    unsigned long nItems = 0;
    unsigned long nAfter = 0;
    unsigned char* pData = nullptr;
    const int nResult = XGetWindowProperty(pDisplay, window, property, 0, 1, False, XA_WINDOW, &type,
                                           &nFormat, &nItems, &nAfter, &pData);
    const bool bRead =
        nResult == Success && type == XA_WINDOW && nFormat == 32 && nItems == 1 && pData != nullptr;
    // Xlib returns format 32 items as unsigned long, 8 bytes each on 64-bit Linux, hence the cast.
    if (bRead) {
        *pValue = static_cast<Window>(*reinterpret_cast<unsigned long*>(pData));
    }
    if (pData != nullptr) {
        XFree(pData);
    }
    return bRead;
}

bool HasEwmhWindowManager(Display* pDisplay)
{
    const Atom check = XInternAtom(pDisplay, "_NET_SUPPORTING_WM_CHECK", False);
    // Errors of earlier requests still reach the old handler; only this check's own are swallowed.
    XSync(pDisplay, False);
    const auto pOldHandler = XSetErrorHandler(IgnoreXError);
    Window manager = None;
    Window self = None;
    // The order matters: manager is valid only once the first read has succeeded.
    const bool bLive = ReadWindowProperty(pDisplay, DefaultRootWindow(pDisplay), check, &manager) &&
                       ReadWindowProperty(pDisplay, manager, check, &self) && self == manager;
    XSync(pDisplay, False);
    XSetErrorHandler(pOldHandler);
    return bLive;
}

#endif

}  // namespace

bool MayReportBorders(SDL_Window* pWindow)
{
    int nTop = 0;
    if (SDL_GetWindowBordersSize(pWindow, &nTop, nullptr, nullptr, nullptr) != 0) {
        return false;  // the driver has no borders to report
    }
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo fails unless the version is filled in beforehand.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(pWindow, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        return HasEwmhWindowManager(info.info.x11.display);
    }
#endif
    return true;
}
