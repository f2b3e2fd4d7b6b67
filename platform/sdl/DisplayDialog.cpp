/*
 * Asks for a display change through one or two message boxes and returns the settings wanted,
 * without applying them. Run shows the current state and offers one change at a time; the
 * fullscreen button leads to ChooseMode, which lists the modes in a second box. Cancelling,
 * closing a box, a failure to show it and a choice that changes nothing all end as false, with the
 * caller's settings untouched.
 */
#include "platform/sdl/DisplayDialog.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace {

// Includes the desktop entry, so at most seven sizes of the display are offered beside it.
constexpr size_t kMaxModes = 8;
constexpr int32_t kMultisampleOn = 4;

// These are the button ids of the first box. Cancel is 0 in both boxes, so Ask can return kCancel
// for either.
enum Choice : int { kCancel = 0, kWindowed, kFullscreen, kVerticalSync, kMultisampling };

// Shows a box; the number of the button pressed, or kCancel when it was closed.
int Ask(SDL_Window* pWindow, const std::string& sText, const std::vector<SDL_MessageBoxButtonData>& aButtons)
{
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = pWindow;
    box.title = "Display";
    box.message = sText.c_str();
    box.numbuttons = static_cast<int>(aButtons.size());
    box.buttons = aButtons.data();
    // Holds a valid answer even if SDL does not write one.
    int nPressed = kCancel;
    if (SDL_ShowMessageBox(&box, &nPressed) != 0) {
        std::fprintf(stderr, "Dorim: cannot show the display dialog (%s)\n", SDL_GetError());
        return kCancel;
    }
    // SDL gives -1 when the box is closed without a button.
    return nPressed < 0 ? kCancel : nPressed;
}

bool ChooseMode(SDL_Window* pWindow, const DisplaySettings& current, DisplaySettings* pChosen)
{
    // SDL returns a negative index on error; the first display is used then.
    const int nDisplay = std::max(0, SDL_GetWindowDisplayIndex(pWindow));
    const std::vector<DisplaySettings> aModes = DisplayDialog::ListModes(nDisplay, current, kMaxModes);
    // Filled completely before the buttons are built: they keep pointers into these strings, which
    // a growing vector could move.
    std::vector<std::string> aLabels;
    for (const DisplaySettings& mode : aModes) {
        aLabels.push_back(DisplayDialog::Describe(mode));
    }
    std::vector<SDL_MessageBoxButtonData> aButtons;
    aButtons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"});
    for (size_t i = 0; i < aModes.size(); ++i) {
        // Ids start at 1 because 0 is Cancel; button 3 therefore stands for aModes[2].
        aButtons.push_back({0, static_cast<int>(i + 1), aLabels[i].c_str()});
    }
    const int nPressed = Ask(pWindow, "Fullscreen mode:", aButtons);
    if (nPressed <= 0 || static_cast<size_t>(nPressed) > aModes.size()) {
        return false;
    }
    *pChosen = aModes[static_cast<size_t>(nPressed - 1)];
    return true;
}

}  // namespace

std::string DisplayDialog::Describe(const DisplaySettings& settings)
{
    char szText[96];
    if (!settings.bFullscreen) {
        std::snprintf(szText, sizeof(szText), "Window");
    } else if (settings.nWidth <= 0) {
        std::snprintf(szText, sizeof(szText), "Fullscreen (desktop)");
    } else {
        std::snprintf(szText, sizeof(szText), "%dx%d %d Hz", settings.nWidth, settings.nHeight,
                      settings.nRefreshRate);
    }
    return szText;
}

std::vector<DisplaySettings> DisplayDialog::ListModes(int nDisplay, const DisplaySettings& current,
                                                      size_t nMax)
{
    std::vector<DisplaySettings> aModes;
    // Copied from the current settings so that vertical sync and multisampling carry over into
    // each mode listed.
    DisplaySettings desktop = current;
    desktop.bFullscreen = true;
    // Zero width marks the desktop's own mode, which Describe tests for.
    desktop.nWidth = desktop.nHeight = desktop.nRefreshRate = 0;
    aModes.push_back(desktop);
    // Negative on failure; the loop then does not run and the desktop entry is the whole list.
    const int nCount = SDL_GetNumDisplayModes(nDisplay);
    // SDL lists the modes largest first and, for one size, the highest refresh rate first.
    for (int i = 0; i < nCount && aModes.size() < nMax; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(nDisplay, i, &mode) != 0) {
            continue;
        }
        // Only the size is compared, so of 1920x1080 at 144 Hz and then at 60 Hz the first is
        // kept. The desktop entry has size 0x0 and hides no real mode.
        const bool bSeen = std::any_of(aModes.begin(), aModes.end(), [&](const DisplaySettings& s) {
            return s.nWidth == mode.w && s.nHeight == mode.h;
        });
        if (!bSeen) {
            DisplaySettings settings = desktop;
            settings.nWidth = mode.w;
            settings.nHeight = mode.h;
            settings.nRefreshRate = mode.refresh_rate;
            aModes.push_back(settings);
        }
    }
    return aModes;
}

bool DisplayDialog::Run(SDL_Window* pWindow, const DisplaySettings& current, DisplaySettings* pChosen)
{
    // Starts as a copy, so the settings the player did not pick stay as they are.
    DisplaySettings chosen = current;
    const std::string sText =
        "Now: " + Describe(current) + ", vertical sync " + (current.bVerticalSync ? "on" : "off") +
        ", multisampling " +
        (current.nSamples > 0 ? std::to_string(current.nSamples) + "x" : std::string("off"));
    // The button names the state it leads to, not the present one. The string must live until Ask
    // returns, since the button holds a pointer into it.
    const std::string sSync = current.bVerticalSync ? "Vertical sync off" : "Vertical sync on";
    const std::string sSamples = current.nSamples > 0 ? "Multisampling off" : "Multisampling 4x";
    const std::vector<SDL_MessageBoxButtonData> aButtons = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kCancel, "Cancel"},
        {0, kWindowed, "Window"},
        {0, kFullscreen, "Fullscreen..."},
        {0, kVerticalSync, sSync.c_str()},
        {0, kMultisampling, sSamples.c_str()},
    };
    switch (Ask(pWindow, sText, aButtons)) {
        case kWindowed:
            chosen.bFullscreen = false;
            break;
        case kFullscreen:
            if (!ChooseMode(pWindow, current, &chosen)) {
                return false;
            }
            break;
        case kVerticalSync:
            chosen.bVerticalSync = !current.bVerticalSync;
            break;
        case kMultisampling:
            // Any sample count above 0 switches to 0, so 8 becomes 0 and the next switch gives 4,
            // not 8.
            chosen.nSamples = current.nSamples > 0 ? 0 : kMultisampleOn;
            break;
        default:
            return false;
    }
    // Catches a choice of what is already shown, such as the fullscreen mode in use.
    if (chosen == current) {
        return false;
    }
    *pChosen = chosen;
    return true;
}
