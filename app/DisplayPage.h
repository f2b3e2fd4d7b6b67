#pragma once
// The display settings page, drawn by the game over the scene so that it works in fullscreen and
// without a window manager or message boxes. F2 opens it; Up and Down choose a line, Left and
// Right change it, Enter applies (a change of device, run by the platform after the frame), Esc
// leaves everything as it was. The settings it shows are kept in the settings store.
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputState.h"
#include "app/Page.h"
#include "platform/Device.h"
#include "platform/DisplaySettings.h"

class Platform;
class SettingsKey;

class DisplayPage : public Page {
public:
    enum Row : int32_t { kRowScreen, kRowMode, kRowSync, kRowSamples, kRowCount };

    struct Line {
        std::string sText;
        int32_t nLeft = 0;
        int32_t nTop = 0;
        uint32_t nColour = 0;
    };

    // The platform lists the modes, tells the current settings and runs the change asked for.
    explicit DisplayPage(Platform& platform) : m_Platform(platform) {}

    // Before the page is put in front, with the keys of the frame that opened it.
    void Open(const InputState& input);
    // A key acts on the frame it goes down. True while the page has the keys: open, or closed with
    // Enter or Esc still down (so the same press opens no menu; F2 then opens the page again).
    bool Step(const PageKeys& keys) override;
    // The panel and the lines; nothing once closed.
    void Draw(OverlayCanvas& canvas) const override;
    GameBeneath Beneath() const override { return GameBeneath::GoesUnheard; }
    StatusLinePlace StatusLine() const override { return StatusLinePlace::UnderPage; }
    static TextRect PanelRect();
    std::vector<Line> Lines() const;
    bool IsOpen() const { return m_bOpen; }
    // The window's client size, which the mode row names while the game runs in a window.
    void SetWindowSize(int32_t nWidth, int32_t nHeight)
    {
        m_nWindowWidth = nWidth;
        m_nWindowHeight = nHeight;
    }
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
    void Act(const Keys& pressed);
    void MoveRow(int32_t nStep);
    void Change(int32_t nStep);
    std::string ModeText() const;

    Platform& m_Platform;
    bool m_bOpen = false;
    bool m_bHoldKeys = false;  // closed, but Enter or Esc still down: no menu from the same press
    Keys m_Previous;
    int32_t m_nRow = kRowScreen;
    DisplaySettings m_Current;
    int32_t m_nWindowWidth = 0;
    int32_t m_nWindowHeight = 0;
    DisplaySettings m_Choice;
    std::vector<DisplaySettings> m_aModes;
    size_t m_nMode = 0;
};
