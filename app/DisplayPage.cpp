/*
 * Runs the display page on a copy of the settings: Open reads the current ones and the mode list,
 * Change edits the copy m_Choice, and Enter hands it to the platform if it differs from m_Current.
 * Step turns held keys into presses by comparing each frame with m_Previous, and passes them to
 * Act, which moves the row or changes its value. Lines builds the text from m_Choice, and Draw
 * puts it on the panel. LoadSettings and SaveSettings work apart from the page's state, on the
 * settings store alone.
 */
#include "app/DisplayPage.h"

#include <algorithm>
#include <cstdio>

#include "app/OverlayCanvas.h"
#include "app/OverlayStyle.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Platform.h"
#include "platform/Settings.h"
#include "platform/StoredValue.h"

namespace {

using overlay::kGreen;
using overlay::kLineHeight;
using overlay::kOrange;
using overlay::kRed;
constexpr int32_t kLeft = 300;
constexpr int32_t kTitleTop = 150;
constexpr int32_t kFirstRowTop = 180;
constexpr int32_t kPanelMargin = 10;
constexpr int32_t kPanelWidth = 300;
constexpr int32_t kSamplesOn = 4;
// Upper bound for a stored width or height; LoadSettings drops the pair when either is above it.
constexpr int32_t kLargestMode = 16384;

const char* OnOff(bool bOn)
{
    return bOn ? "On" : "Off";
}

}  // namespace

DisplayPage::Keys DisplayPage::ReadKeys(const InputState& input)
{
    Keys keys;
    keys.bF2 = input.keyF2 != 0;
    keys.bUp = input.up != 0;
    keys.bDown = input.down != 0;
    keys.bLeft = input.left != 0;
    keys.bRight = input.right != 0;
    keys.bEnter = input.enter != 0;
    keys.bEscape = input.escape != 0;
    return keys;
}

bool DisplayPage::Step(const PageKeys& keys)
{
    const Keys now = ReadKeys(keys.input);
    Keys pressed;
    pressed.bF2 = now.bF2 && !m_Previous.bF2;
    pressed.bUp = now.bUp && !m_Previous.bUp;
    pressed.bDown = now.bDown && !m_Previous.bDown;
    pressed.bLeft = now.bLeft && !m_Previous.bLeft;
    pressed.bRight = now.bRight && !m_Previous.bRight;
    pressed.bEnter = now.bEnter && !m_Previous.bEnter;
    pressed.bEscape = now.bEscape && !m_Previous.bEscape;
    m_Previous = now;
    if (m_bOpen) {
        Act(pressed);
    } else if (pressed.bF2) {
        Open(keys.input);
    }
    // Lets the keys go only once Enter and Esc are both up; on the closing frame one is still
    // down, so Step still returns true.
    if (m_bHoldKeys && !now.bEnter && !now.bEscape) {
        m_bHoldKeys = false;
    }
    return m_bOpen || m_bHoldKeys;
}

void DisplayPage::Open(const InputState& input)
{
    // The keys already down count as seen, so the press that opened the page does not act in it
    // too.
    m_Previous = ReadKeys(input);
    m_bOpen = true;
    m_nRow = kRowScreen;
    m_Current = m_Platform.GetDisplaySettings();
    m_Choice = m_Current;
    m_aModes = m_Platform.ListDisplayModes();
    m_nMode = 0;
    for (size_t i = 0; i < m_aModes.size(); ++i) {
        if (m_aModes[i].nWidth == m_Current.nWidth && m_aModes[i].nHeight == m_Current.nHeight) {
            m_nMode = i;
        }
    }
}

void DisplayPage::Act(const Keys& pressed)
{
    // One key acts a frame, Esc before the others: with Esc and Enter together the choice is
    // dropped.
    if (pressed.bEscape) {
        m_bOpen = false;
        m_bHoldKeys = true;
    } else if (pressed.bEnter) {
        m_bOpen = false;
        m_bHoldKeys = true;
        if (!(m_Choice == m_Current)) {
            m_Platform.RequestDisplayChange(m_Choice);
        }
    } else if (pressed.bUp) {
        MoveRow(-1);
    } else if (pressed.bDown) {
        MoveRow(1);
    } else if (pressed.bLeft) {
        Change(-1);
    } else if (pressed.bRight) {
        Change(1);
    }
}

// The mode line counts only in fullscreen; in a window it is passed over.
void DisplayPage::MoveRow(int32_t nStep)
{
    // Runs at least once and ends because the other rows stop it. Passing over the mode row when
    // the list is empty also keeps Change from taking a remainder by zero.
    do {
        // Adding kRowCount keeps the remainder from going negative: up from row 0 gives (0 - 1 +
        // 4) % 4 = 3, the last row.
        m_nRow = (m_nRow + nStep + kRowCount) % kRowCount;
    } while (m_nRow == kRowMode && (!m_Choice.bFullscreen || m_aModes.empty()));
}

void DisplayPage::Change(int32_t nStep)
{
    switch (m_nRow) {
        case kRowScreen:
            // Either direction toggles. Going fullscreen takes the size and rate of m_nMode; with
            // no modes listed they stay as they are.
            m_Choice.bFullscreen = !m_Choice.bFullscreen;
            if (m_Choice.bFullscreen && !m_aModes.empty()) {
                const DisplaySettings& mode = m_aModes[m_nMode];
                m_Choice.nWidth = mode.nWidth;
                m_Choice.nHeight = mode.nHeight;
                m_Choice.nRefreshRate = mode.nRefreshRate;
            } else if (!m_Choice.bFullscreen) {
                // The fullscreen mode does not matter in a window: keep it as it is.
                m_Choice.nWidth = m_Current.nWidth;
                m_Choice.nHeight = m_Current.nHeight;
                m_Choice.nRefreshRate = m_Current.nRefreshRate;
            }
            break;
        case kRowMode: {
            const int32_t nCount = static_cast<int32_t>(m_aModes.size());
            // Wraps at both ends: with 5 modes, Left from 0 gives (0 - 1 + 5) % 5 = 4. nCount is
            // above 0 because MoveRow passes over this row otherwise.
            m_nMode = static_cast<size_t>((static_cast<int32_t>(m_nMode) + nStep + nCount) % nCount);
            const DisplaySettings& mode = m_aModes[m_nMode];
            m_Choice.nWidth = mode.nWidth;
            m_Choice.nHeight = mode.nHeight;
            m_Choice.nRefreshRate = mode.nRefreshRate;
            break;
        }
        case kRowSync:
            m_Choice.bVerticalSync = !m_Choice.bVerticalSync;
            break;
        case kRowSamples:
            m_Choice.nSamples = m_Choice.nSamples > 0 ? 0 : kSamplesOn;
            break;
        default:
            break;
    }
}

std::string DisplayPage::ModeText() const
{
    char szText[64];
    if (!m_Choice.bFullscreen) {
        // The modes are for fullscreen; a window keeps the size it has, and the row says which.
        std::snprintf(szText, sizeof(szText), "Mode: a window of %dx%d", m_nWindowWidth, m_nWindowHeight);
        return szText;
    }
    if (m_Choice.nWidth <= 0) {
        std::snprintf(szText, sizeof(szText), "Mode < Desktop >");
    } else if (m_Choice.nRefreshRate <= 0) {
        std::snprintf(szText, sizeof(szText), "Mode < %dx%d >", m_Choice.nWidth, m_Choice.nHeight);
    } else {
        std::snprintf(szText, sizeof(szText), "Mode < %dx%d %d Hz >", m_Choice.nWidth, m_Choice.nHeight,
                      m_Choice.nRefreshRate);
    }
    return szText;
}

std::vector<DisplayPage::Line> DisplayPage::Lines() const
{
    std::vector<Line> aLines;
    if (!m_bOpen) {
        return aLines;
    }
    aLines.push_back({"Display settings", kLeft, kTitleTop, kOrange});
    char szSamples[32];
    // The "Off" format has no conversion, so the count passed with it is ignored.
    std::snprintf(szSamples, sizeof(szSamples), m_Choice.nSamples > 0 ? "%dx" : "Off", m_Choice.nSamples);
    // In the order of Row, since the index is compared with m_nRow to colour the chosen line.
    const std::string aszRows[kRowCount] = {
        std::string("Screen < ") + (m_Choice.bFullscreen ? "Fullscreen" : "Window") + " >",
        ModeText(),
        std::string("Vertical sync < ") + OnOff(m_Choice.bVerticalSync) + " >",
        std::string("Multisampling < ") + szSamples + " >",
    };
    for (int32_t i = 0; i < kRowCount; ++i) {
        aLines.push_back({aszRows[i], kLeft, kFirstRowTop + kLineHeight * i, i == m_nRow ? kGreen : kRed});
    }
    // One line is left blank: the rows end at index 3 and this stands at index 5.
    aLines.push_back(
        {"Enter applies, Esc cancels", kLeft, kFirstRowTop + kLineHeight * (kRowCount + 1), kOrange});
    return aLines;
}

void DisplayPage::Draw(OverlayCanvas& canvas) const
{
    if (!m_bOpen) {
        return;
    }
    canvas.Panel(PanelRect());
    for (const Line& line : Lines()) {
        canvas.Text(line.sText.c_str(), line.nLeft, line.nTop, line.nColour);
    }
}

TextRect DisplayPage::PanelRect()
{
    return TextRect{kLeft - kPanelMargin, kTitleTop - kPanelMargin, kLeft + kPanelWidth,
                    kFirstRowTop + kLineHeight * (kRowCount + 2) + kPanelMargin};
}

DisplaySettings DisplayPage::LoadSettings(SettingsKey& key)
{
    DisplaySettings settings;
    int32_t nValue = 0;
    if (ReadDword(key, "Fullscreen", &nValue) == StoredRead::Ok) {
        settings.bFullscreen = nValue != 0;
    }
    int32_t nWidth = 0, nHeight = 0, nRate = 0;
    // Width and height count only as a pair: 1920 with a height of 0 leaves both at their
    // defaults, and the rate is then not read.
    if (ReadDword(key, "FullscreenWidth", &nWidth) == StoredRead::Ok &&
        ReadDword(key, "FullscreenHeight", &nHeight) == StoredRead::Ok && nWidth > 0 && nHeight > 0 &&
        nWidth <= kLargestMode && nHeight <= kLargestMode) {
        settings.nWidth = nWidth;
        settings.nHeight = nHeight;
        if (ReadDword(key, "RefreshRate", &nRate) == StoredRead::Ok && nRate > 0 && nRate <= 1000) {
            settings.nRefreshRate = nRate;
        }
    }
    if (ReadDword(key, "VerticalSync", &nValue) == StoredRead::Ok) {
        settings.bVerticalSync = nValue != 0;
    }
    if (ReadDword(key, "Multisampling", &nValue) == StoredRead::Ok) {
        // Only 4 is taken as on; a stored 2 or 8 becomes 0.
        settings.nSamples = nValue == kSamplesOn ? kSamplesOn : 0;
    }
    return settings;
}

// The names must match those in LoadSettings. A width of 0 is stored as it is, and LoadSettings
// then keeps the defaults.
void DisplayPage::SaveSettings(SettingsKey& key, const DisplaySettings& settings)
{
    WriteDword(key, "Fullscreen", settings.bFullscreen ? 1 : 0);
    WriteDword(key, "FullscreenWidth", settings.nWidth);
    WriteDword(key, "FullscreenHeight", settings.nHeight);
    WriteDword(key, "RefreshRate", settings.nRefreshRate);
    WriteDword(key, "VerticalSync", settings.bVerticalSync ? 1 : 0);
    WriteDword(key, "Multisampling", settings.nSamples);
}
