#include "app/GameApp.h"
#include "app/OverlayStyle.h"

namespace {
constexpr const char* kAbandonQuestion = "Abandon this game? Enter: yes, Esc: no";
constexpr int32_t kQuestionLeft = 230;
constexpr int32_t kQuestionTop = 280;
constexpr int32_t kQuestionMargin = 10;
constexpr int32_t kQuestionWidth = 350;
}  // namespace

void GameApp::RequestNewGame(int32_t nPlayers, bool bChosenInMenu)
{
    if (!IsGameInProgress()) {
        StartNewGame(nPlayers, bChosenInMenu);
        return;
    }
    m_nAbandonPlayers = nPlayers;
    m_bAbandonChosenInMenu = bChosenInMenu;
    m_bAbandonQuestion = 1;
    // The question stands alone over the game, so nothing else asks for Enter or Esc meanwhile.
    m_bHelp = 0;
    m_StatisticsPage.Close();
}

void GameApp::StartNewGame(int32_t nPlayers, bool bChosenInMenu)
{
    m_nPlayers = nPlayers;
    if (bChosenInMenu) {
        SetPreference(kPreferPlayers, m_nPlayers);
    }
    NewGame();
}

// While the question is shown the game goes on by itself (its turn threads untouched, a win or
// an empty stock noticed, its quiet points saved), and only Enter and Esc act. Presses of the
// other one-shot keys are used up here, so none of them acts once the question has gone.
void GameApp::AbandonQuestionFrame()
{
    m_OrderKey.Pressed(m_Input.keyO);
    m_HomeKey.Pressed(m_Input.keyM);
    m_NewGameKey.Pressed(m_Input.keyF5);
    if (!WinCheckStep()) {
        QuietPointStep();
    }
    if (!IsGameInProgress()) {
        m_bAbandonQuestion = 0;  // the game ended by itself: nothing is left to abandon
        return;
    }
    EscapeStep();
    if (m_bAbandonQuestion && m_bEnterPressed) {
        m_bAbandonQuestion = 0;
        m_Statistics.Record(m_nPlayers, GameEnd::Abandoned);
        StartNewGame(m_nAbandonPlayers, m_bAbandonChosenInMenu);
    }
}

void GameApp::DrawAbandonQuestion()
{
    m_pFont->FillRect(TextRect{kQuestionLeft - kQuestionMargin, kQuestionTop - kQuestionMargin,
                               kQuestionLeft + kQuestionWidth + kQuestionMargin,
                               kQuestionTop + overlay::kLineHeight + kQuestionMargin},
                      overlay::kPagePanel);
    DrawText(kAbandonQuestion, kQuestionLeft, kQuestionTop, overlay::kRed);
}
