#include "game/GameCapture.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "game/GameTable.h"
#include "game/PlayerBoard.h"

namespace {
// Copies the ids with the table and every board locked, in that order (nobody takes the table's
// lock while holding a board's).
PlayerBoard::TurnFlags CopyIds(const CaptureInput& input, SavedGame* pGame)
{
    GameTable& table = *input.pTable;
    std::lock_guard<std::mutex> tableLock(table.GetMutex());
    std::vector<std::unique_lock<std::recursive_mutex>> aBoardLocks;
    for (int32_t p = 0; p < input.nPlayers; ++p) {
        aBoardLocks.emplace_back(input.pBoards[p].GetMutex());
    }
    for (int32_t i = 0; i < kPieceCount; ++i) {
        pGame->m_anOrder[static_cast<size_t>(i)] = table.m_anOrder[i];
    }
    pGame->m_nDealStart = table.m_nDealStart;
    pGame->m_nNextTake = table.m_nNextTake;
    pGame->m_nRemaining = table.m_nRemaining;
    pGame->m_aBoards.resize(static_cast<size_t>(input.nPlayers));
    for (int32_t p = 0; p < input.nPlayers; ++p) {
        const PlayerBoard& board = input.pBoards[p];
        for (int32_t s = 0; s < kSavedSlots; ++s) {
            pGame->m_aBoards[static_cast<size_t>(p)][static_cast<size_t>(s)] = board.m_pnSlots[s];
        }
        pGame->m_aRows[static_cast<size_t>(p)] = table.m_PutDowns.Ids(p);
    }
    return input.pBoards[0].GetTurnFlags();
}
}  // namespace

bool CaptureQuietPoint(const CaptureInput& input, SavedGame* pGame, const SavedGame* pPassed)
{
    if (input.pTable == nullptr || input.pBoards == nullptr || input.nPlayers < 2 ||
        input.nPlayers > kMaxPlayers) {
        return false;
    }
    SavedGame game;
    game.m_nPlayers = input.nPlayers;
    game.m_nHand = input.nHand;
    game.m_nPace = input.nPace;
    game.m_nHints = input.nHints;
    game.m_nGame = input.nGame;
    game.m_Computers = input.pBoards[1].GetLevel();  // every computer of a game plays alike
    const PlayerBoard::TurnFlags human = CopyIds(input, &game);
    game.m_nTurn = TurnFromRows(game);
    if (game.m_nTurn < 0) {
        return false;
    }
    if (game.m_nTurn != 0) {
        game.m_Step = SavedStep::Computer;
    } else if (human.nActing == 1 && human.nMustPutDown == 1) {
        game.m_Step = SavedStep::HumanPutDown;
    } else if (human.nMustPutDown == 0 && !input.bTakePending) {
        game.m_Step = SavedStep::HumanTake;
    } else {
        return false;  // between the take and the call for the put-down
    }
    // Every H counts in the game, but no more than a hint a step is kept: the file then holds no
    // count its reader would have to refuse.
    game.m_nHints = std::min(game.m_nHints, MostHints(game));
    if (pPassed != nullptr && game == *pPassed) {
        *pGame = std::move(game);
        return true;
    }
    if (!CheckSavedGame(game, nullptr)) {
        return false;  // a piece on its way between two places, or a board not yet dealt
    }
    // The player who put down last may have won; the game is then over, not saved.
    if (game.m_Step != SavedStep::HumanPutDown &&
        input.pBoards[(game.m_nTurn + input.nPlayers - 1) % input.nPlayers].IsWinning()) {
        return false;
    }
    *pGame = std::move(game);
    return true;
}

void RestoreSavedGame(const SavedGame& game, GameTable& table, PlayerBoard* pBoards)
{
    int32_t anOrder[kPieceCount];
    std::copy(game.m_anOrder.begin(), game.m_anOrder.end(), anOrder);
    table.RestoreStock(anOrder, game.m_nDealStart, game.m_nNextTake, game.m_nRemaining);
    table.m_PutDowns.Clear();
    for (int32_t p = 0; p < game.m_nPlayers; ++p) {
        for (int32_t nId : game.m_aRows[static_cast<size_t>(p)]) {
            table.m_PutDowns.Add(p, nId);
        }
    }
    for (int32_t p = 0; p < game.m_nPlayers; ++p) {
        PlayerBoard& board = pBoards[p];
        std::lock_guard<std::recursive_mutex> lock(board.GetMutex());
        for (int32_t s = 0; s < kSavedSlots; ++s) {
            board.SetSlot(s, game.m_aBoards[static_cast<size_t>(p)][static_cast<size_t>(s)]);
        }
        if (p == 0 && IsPieceId(game.m_nHand)) {
            for (int32_t s = 0; s < kSlotCount; ++s) {
                if (board.GetSlot(s) == kNoPiece) {
                    board.SetSlot(s, game.m_nHand);
                    break;
                }
            }
        }
        board.PlaceAll();
        board.SetLevel(p == 0 ? ComputerLevel::Classic : game.m_Computers);
        board.SetTurnFlags(0, 0);
        board.m_dwCreateFlags = p == game.m_nTurn ? kCreateAtOnce : kCreateWaiting;
        board.m_TurnStart =
            p == 0 && game.m_Step == SavedStep::HumanPutDown ? TurnStart::PutDown : TurnStart::Turn;
    }
}
