#pragma once
// The display settings page, drawn by the game over the scene so that it works in fullscreen and
// without a window manager or message boxes. F2 opens it; Up and Down choose a line, Left and
// Right change it, Enter applies (a change of device, run by the platform after the frame), Esc
// leaves everything as it was. The settings it shows are kept in the settings store.
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputState.h"
#include "platform/Device.h"
#include "platform/DisplaySettings.h"

class Platform;
class SettingsKey;

class DisplayPage {
public:
    enum Row : int32_t { kRowScreen, kRowMode, kRowSync, kRowSamples, kRowCount };

    struct Line {
        std::string sText;
        int32_t nLeft = 0;
        int32_t nTop = 0;
        uint32_t nColour = 0;
    };

    // One frame of keys, from the frame update. F2 opens the page when bMayOpen (no menu or help
    // page is up). True while the page has the keys: open, or a key that closed it still down.
    bool Step(const InputState& input, Platform& platform, bool bMayOpen);
    // The page's panel and lines over the scene, right-clipped at nRight; nothing while it is closed.
    void Draw(TextFont& font, int32_t nRight) const;
    static TextRect PanelRect();
    std::vector<Line> Lines() const;
    bool IsOpen() const { return m_bOpen; }
    int32_t GetRow() const { return m_nRow; }
    const DisplaySettings& GetChoice() const { return m_Choice; }

    // The stored display settings; a missing or broken value keeps its default.
    static DisplaySettings LoadSettings(SettingsKey& key);
    static void SaveSettings(SettingsKey& key, const DisplaySettings& settings);

private:
    struct Keys {
        bool bF2 = false, bUp = false, bDown = false, bLeft = false, bRight = false, bEnter = false,
             bEscape = false;
    };
    static Keys ReadKeys(const InputState& input);
    void Open(Platform& platform);
    void Act(const Keys& pressed, Platform& platform);
    void MoveRow(int32_t nStep);
    void Change(int32_t nStep);
    std::string ModeText() const;

    bool m_bOpen = false;
    bool m_bHoldKeys = false;  // closed, but Enter or Esc still down: no menu from the same press
    Keys m_Previous;
    int32_t m_nRow = kRowScreen;
    DisplaySettings m_Current;
    DisplaySettings m_Choice;
    std::vector<DisplaySettings> m_aModes;
    size_t m_nMode = 0;
};
