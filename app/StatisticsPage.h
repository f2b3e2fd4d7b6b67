#pragma once
// The page of the player's record, opened from the menu: one column for each player count, and
// the clearing of the record, which asks first. The game goes on under it, as under the help page.
#include <cstdint>

#include "app/Page.h"
#include "app/Statistics.h"
#include "platform/Device.h"

class StatisticsPage : public Page {
public:
    explicit StatisticsPage(Statistics& statistics) : m_Statistics(statistics) {}

    // Before the page is put in front.
    void Open() { m_bAskingClear = 0; }
    // Esc drops the question to clear if it is up, else leaves the page. Delete asks whether to
    // clear the record; Enter then clears it and writes it through at once.
    bool Step(const PageKeys& keys) override;
    void Draw(OverlayCanvas& canvas) const override;
    GameBeneath Beneath() const override { return GameBeneath::Goes; }
    StatusLinePlace StatusLine() const override { return StatusLinePlace::Hidden; }
    // The panel under the page.
    static TextRect PanelRect();

    int32_t m_bAskingClear = 0;  // "Clear all statistics?" waits for Enter or Esc

private:
    Statistics& m_Statistics;
};
