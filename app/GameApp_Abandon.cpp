/*
 * Starts a new game at once when none is in progress; otherwise the requested count and its origin
 * wait inside the question until AbandonGame receives them.
 */
#include "app/GameApp.h"

void GameApp::RequestNewGame(int32_t nPlayers, bool bChosenInMenu)
{
    if (!IsGameInProgress()) {
        StartNewGame(nPlayers, bChosenInMenu);
        return;
    }
    m_AbandonQuestion.Ask(AbandonQuestion::NewGame{nPlayers, bChosenInMenu});
    ShowPage(&m_AbandonQuestion);  // in place of any other page: nothing else asks for Enter or Esc
}

void GameApp::StartNewGame(int32_t nPlayers, bool bChosenInMenu)
{
    m_nPlayers = nPlayers;
    // A count from elsewhere leaves the stored preference, which LoadDeviceObjects reads,
    // unchanged.
    if (bChosenInMenu) {
        SetPreference(kPreferPlayers, m_nPlayers);
    }
    NewGame();
}

void GameApp::AbandonGame(const AbandonQuestion::NewGame& newGame)
{
    // Must precede StartNewGame, which overwrites m_nPlayers: a 3-player game abandoned for 2
    // players is recorded with 3.
    m_Statistics.Record(m_nPlayers, GameEnd::Abandoned, false, ComputersLevel(), m_nGame);
    StartNewGame(newGame.nPlayers, newGame.bChosenInMenu);
}
