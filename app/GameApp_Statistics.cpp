#include "app/GameApp.h"
#include "app/OverlayStyle.h"

// Delete asks whether to clear the record; Enter then clears it and writes it through at once.
// The game goes on under the page, as under the help page.
void GameApp::StatisticsPageStep()
{
    if (!m_StatisticsPage.m_bShown) {
        return;
    }
    if (m_bDeletePressed) {
        m_StatisticsPage.m_bAskingClear = 1;
    } else if (m_bEnterPressed && m_StatisticsPage.m_bAskingClear) {
        m_Statistics.Clear();
        m_StatisticsPage.m_bAskingClear = 0;
    }
}

void GameApp::DrawStatisticsPage()
{
    m_pFont->FillRect(StatisticsPage::PanelRect(), overlay::kPagePanel);
    m_StatisticsPage.Draw(m_Statistics, [this](const char* szText, int32_t nLeft, int32_t nTop,
                                               uint32_t nColour) { DrawText(szText, nLeft, nTop, nColour); });
}
