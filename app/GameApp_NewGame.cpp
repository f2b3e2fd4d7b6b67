#include "app/GameApp.h"

#include <algorithm>
#include <mutex>

#include "game/TurnThreads.h"
#include "view/CameraFlights.h"

void GameApp::StopGameThreads()
{
    StopDealThread();
    StopAllPlayerThreads();
}

void GameApp::NewGame()
{
    StartFlight(&FlyHomeThread);
    m_bLoading = 1;
    m_nWinner = -1;
    // Joined before the boards they use are destroyed and before the table is cleared.
    StopGameThreads();
    MakeBoards(m_nPlayers);
    m_Hand.m_nPiece = -1;
    m_Hand.m_pPiece = nullptr;
    m_bTakePending = false;
    m_bHumanWinPending = false;
    m_Notice.Clear();
    m_sNews.clear();
    m_asSummary.clear();
    m_PutDownMoves.Clear();
    m_bGameOver = false;
    m_nGame = m_Statistics.NextGame();
    m_SaveFile.Remove();  // the new game's first quiet point writes its own
    m_Table.Clear();
    m_Table.Prepare();
    m_TableWatch.Reset(m_Table);
    SetPlayerCount(m_nPlayers);
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        m_pBoards[i].ClearSlots();
        m_pBoards[i].SetCreateFlags(kCreateWaiting);
    }
    m_pBoards[m_nHuman].SetCreateFlags(kCreateAtOnce);
}

bool GameApp::IsGameInProgress() const
{
    return HasGame() && !m_bLoading && !m_bGameOver && m_nWinner.Load() == -1;
}

void GameApp::EndGame(GameEnd end)
{
    m_bGameOver = true;
    m_sNews.clear();  // the end is said instead
    m_asSummary = GameSummaryLines(CurrentResult());
    // The count and the game's number go in one write: should the process die before the save
    // below is removed, the next start sees that this game is counted and does not resume it.
    m_Statistics.Record(m_nPlayers, end, m_nHints == 0, ComputersLevel(), m_nGame);
    m_SaveFile.Remove();
}

GameResult GameApp::CurrentResult() const
{
    GameResult result;
    result.nWinner = m_nWinner.Load();
    if (result.nWinner >= 0 && result.nWinner < m_nPlayers) {
        const PlayerBoard& board = m_pBoards[result.nWinner];
        std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
        result.winningBoard = board.m_pnSlots;
    }
    // Everybody puts down once a round, the human first.
    for (int32_t p = 0; p < m_nPlayers; ++p) {
        result.nRounds = std::max(result.nRounds, static_cast<int32_t>(m_Table.m_PutDowns.Ids(p).size()));
    }
    return result;
}

ComputerLevel GameApp::ComputersLevel() const
{
    return HasGame() && m_nPlayers > 1 ? m_pBoards[1].GetLevel() : ComputerLevel::Classic;
}
