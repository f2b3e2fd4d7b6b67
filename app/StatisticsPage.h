#pragma once
// The page of the player's record, opened from the menu: one column for each player count, and
// the clearing of the record, which asks first. What the keys do to the record is the caller's.
#include <cstdint>
#include <functional>

#include "app/Statistics.h"
#include "platform/Device.h"

class StatisticsPage {
public:
    // DrawText(text, left, top, colour) draws one overlay line.
    using DrawTextFn = std::function<void(const char*, int32_t, int32_t, uint32_t)>;

    void Open()
    {
        m_bShown = 1;
        m_bAskingClear = 0;
    }
    void Close()
    {
        m_bShown = 0;
        m_bAskingClear = 0;
    }
    // Esc: drops the question to clear if it is shown, else leaves the page.
    void Escape();

    void Draw(const Statistics& statistics, const DrawTextFn& fnDrawText) const;
    // The panel under the page.
    static TextRect PanelRect();

    int32_t m_bShown = 0;
    int32_t m_bAskingClear = 0;  // "Clear all statistics?" waits for Enter or Esc
};
