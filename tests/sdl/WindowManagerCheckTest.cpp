// Whether the window waits for borders: never on a driver without them, nor on an X display without
// a live EWMH window manager. On X the test plays the window manager's part itself, and only on a
// display that has none.
#include <SDL.h>
#include <gtest/gtest.h>

// After gtest: Xlib defines macros (None, Bool) that gtest's own names would collide with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/sdl/WindowManagerCheck.h"

namespace {

struct WindowCloser {
    void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
};
struct DisplayCloser {
    void operator()(Display* p) const { XCloseDisplay(p); }
};

class WindowManagerCheck : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr && std::getenv("SDL_VIDEODRIVER") == nullptr) {
            ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            GTEST_SKIP() << "no video driver: " << SDL_GetError();
        }
        m_pWindow.reset(SDL_CreateWindow("Dorim check", 0, 0, 64, 64, SDL_WINDOW_HIDDEN));
        ASSERT_TRUE(m_pWindow) << SDL_GetError();
    }
    void TearDown() override
    {
        m_pWindow.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static bool IsX11() { return std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0; }

    std::unique_ptr<SDL_Window, WindowCloser> m_pWindow;
};

TEST_F(WindowManagerCheck, DriverWithoutBordersNeverWaits)
{
    if (IsX11()) {
        GTEST_SKIP() << "the X driver reports borders";
    }
    EXPECT_FALSE(MayReportBorders(m_pWindow.get()));
}

void SetCheckWindow(Display* pDisplay, Window on, Atom check, Window value)
{
    XChangeProperty(pDisplay, on, check, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
}

TEST_F(WindowManagerCheck, OnlyALiveEwmhWindowManagerIsWaitedFor)
{
    if (!IsX11()) {
        GTEST_SKIP() << "not on an X display";
    }
    const std::unique_ptr<Display, DisplayCloser> pDisplay(XOpenDisplay(nullptr));
    ASSERT_TRUE(pDisplay);
    Display* d = pDisplay.get();
    const Window root = DefaultRootWindow(d);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    XGetWindowProperty(d, root, check, 0, 1, False, XA_WINDOW, &type, &nFormat, &nItems, &nAfter, &pData);
    if (pData != nullptr) {
        XFree(pData);
    }
    if (type != None) {
        GTEST_SKIP() << "this display has a window manager; its root is left alone";
    }
    EXPECT_FALSE(MayReportBorders(m_pWindow.get())) << "no window manager";

    const Window manager = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    const Window other = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
    struct Case {
        const char* szName;
        Window named;   // what the root's property names
        Window selfOf;  // what that window's own property names (None: it has none)
        bool bExpected;
    };
    const Case aCases[] = {
        {"live manager naming itself", manager, manager, true},
        {"named window without its own property", other, None, false},
        {"named window naming another", manager, other, false},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        XDeleteProperty(d, manager, check);
        XDeleteProperty(d, other, check);
        if (c.selfOf != None) {
            SetCheckWindow(d, c.named, check, c.selfOf);
        }
        SetCheckWindow(d, root, check, c.named);
        XSync(d, False);
        EXPECT_EQ(MayReportBorders(m_pWindow.get()), c.bExpected);
    }
    // A manager that has gone: the root still names its destroyed window.
    SetCheckWindow(d, manager, check, manager);
    SetCheckWindow(d, root, check, manager);
    XDestroyWindow(d, manager);
    XSync(d, False);
    EXPECT_FALSE(MayReportBorders(m_pWindow.get())) << "manager gone";

    XDeleteProperty(d, root, check);
    XDestroyWindow(d, other);
    XSync(d, False);
}

}  // namespace
