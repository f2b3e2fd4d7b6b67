/*
 * Runs complete games on the calling thread, with plain loops in place of the hand-over between
 * turn threads. Deal fills the table from a seed; Play then gives out the batches and goes round
 * the seats until one wins or the turn reaches a stopped board. Each Play needs a fresh Deal
 * before it, because it uses up the stock. PlayMatch reuses one game object for a whole series, so
 * what one game changes has to be reset by the next Deal or Play.
 */
#include "game/SimulatedGame.h"

#include <algorithm>

#include "core/Clock.h"
#include "core/GameSleep.h"
#include "game/ComputerPutDown.h"
#include "game/Dealing.h"

namespace {
// SplitMix64: a small, well-mixed generator whose output is fixed by its seed on every platform.
uint64_t NextRandom(uint64_t& nState)
{
    uint64_t z = (nState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void UniformStock(GameTable& table, uint64_t& nState)
{
    for (int32_t i = 0; i < kPieceCount; ++i) {
        table.m_anOrder[i] = i;
    }
    // Fisher-Yates from the top down: slot i swaps with some j in 0..i and is then final. With at
    // most 106 choices out of 2^64 values, the bias of the remainder is negligible.
    for (int32_t i = kPieceCount - 1; i > 0; --i) {
        const int32_t j = static_cast<int32_t>(NextRandom(nState) % static_cast<uint64_t>(i + 1));
        std::swap(table.m_anOrder[i], table.m_anOrder[j]);
    }
}

// Makes a table the global one for a scope and puts the previous one back on every way out,
// including the early return in Play. A copy would restore twice, hence no copying.
class TableInstalled {
public:
    explicit TableInstalled(GameTable* pTable) : m_pPrevious(GetTable()) { SetTable(pTable); }
    ~TableInstalled() { SetTable(m_pPrevious); }
    TableInstalled(const TableInstalled&) = delete;
    TableInstalled& operator=(const TableInstalled&) = delete;

private:
    GameTable* m_pPrevious;
};
}  // namespace

SimulatedGame::SimulatedGame(const std::vector<ComputerLevel>& aSeats)
    : m_pTable(GameTable::WithoutMeshes()), m_aBoards(aSeats.size())
{
    for (size_t i = 0; i < aSeats.size(); ++i) {
        m_aBoards[i].m_nIndex = static_cast<int32_t>(i);
        m_aBoards[i].m_bComputer = 1;
        m_aBoards[i].SetLevel(aSeats[i]);
    }
}

void SimulatedGame::Deal(uint64_t nSeed, StockSource source)
{
    TableInstalled installed(m_pTable.get());
    uint64_t nState = nSeed;
    m_pTable->Clear();
    if (source == StockSource::Shuffle) {
        // Every draw of one shuffle reads the clock; a shuffle takes microseconds, so in the game
        // all its draws see the same millisecond.
        const int32_t nMillisecond = static_cast<int32_t>(NextRandom(nState) % 1000);
        SetClockForTests([nMillisecond] { return nMillisecond; });
        m_pTable->PrepareStock();
        SetClockForTests(nullptr);
    } else {
        m_pTable->PrepareStock();
        // UniformStock writes m_anOrder alone, so it comes after PrepareStock, whose own order
        // could otherwise replace the uniform one.
        UniformStock(*m_pTable, nState);
    }
    // DealThread is called as an ordinary function, so the deal is over when it returns; the
    // caller's time scale is then restored.
    const double dScale = GetTimeScale();
    SetTimeScale(0.0);
    DealThread(m_pTable.get(), StopToken());
    SetTimeScale(dScale);
}

bool SimulatedGame::Won(PlayerBoard& board)
{
    if (!board.IsWinning()) {
        return false;
    }
    board.m_bWon = 1;
    board.m_bRunning = 0;
    board.SetTurnFlags(0, 0);
    return true;
}

GameResult SimulatedGame::Play()
{
    TableInstalled installed(m_pTable.get());
    GameTable& table = *m_pTable;
    const int32_t nPlayers = static_cast<int32_t>(m_aBoards.size());
    for (PlayerBoard& board : m_aBoards) {
        board.ClearSlots();
        board.SetTurnFlags(0, 0);
        board.m_bWon = 0;
        board.m_bRunning = 1;
        board.SetCreateFlags(kCreateWaiting);
    }
    m_aBoards[0].SetCreateFlags(kCreateAtOnce);
    // Rounds outside, seats inside: three seats get their batches in the order 0, 1, 2, 0, 1, 2.
    for (int32_t nRound = 0; nRound < 2; ++nRound) {
        for (PlayerBoard& board : m_aBoards) {
            board.AddBatch(table.TakeBatch());
            if (nRound == 1) {
                board.Order();
            }
        }
    }

    GameResult result;
    PlayerBoard& first = m_aBoards[0];
    if (first.m_bMustPutDown == 1) {
        ComputerPutDown(first, table.m_PutDowns);
        first.SetMustPutDown(0);
        if (Won(first)) {
            result.nWinner = 0;
            return result;
        }
    }
    // Seat 0 has had its opening, so seat 1 goes first; with a single seat, 1 % 1 gives 0 and that
    // seat simply goes on.
    for (int32_t p = 1 % nPlayers;; p = (p + 1) % nPlayers) {
        PlayerBoard& board = m_aBoards[static_cast<size_t>(p)];
        if (board.m_bRunning != 1) {
            break;  // its thread ends without waking anybody
        }
        board.SetActing(1);
        // Read before TakeNext changes the stock, so that a turn on an empty stock is not counted
        // as a take.
        const bool bStockLeft = table.m_nRemaining > 0;
        board.AddTaken(table.TakeNext());
        result.nTakes += bStockLeft ? 1 : 0;
        // Only the first board to stop is recorded. The board still gets its put-down below and
        // may win with it, which clears nStopper again.
        if (board.m_bRunning == 0 && result.nStopper < 0) {
            result.nStopper = p;
        }
        ComputerPutDown(board, table.m_PutDowns);
        board.SetActing(0);
        if (Won(board)) {
            result.nWinner = p;
            result.nStopper = -1;
            break;
        }
    }
    return result;
}

MatchTally PlayMatch(int32_t nPlayers, int32_t nStrong, int32_t nGames, uint64_t nSeed, StockSource source)
{
    SimulatedGame game(std::vector<ComputerLevel>(static_cast<size_t>(nPlayers), ComputerLevel::Classic));
    MatchTally tally;
    for (int32_t g = 0; g < nGames; ++g) {
        for (int32_t p = 0; p < nPlayers; ++p) {
            // Adding nPlayers keeps the remainder from going negative. With 4 seats, 2 Strong and
            // g = 5, seats 1 and 2 give 0 and 1 and are Strong; seats 3 and 0 give 2 and 3 and are
            // Classic.
            const bool bStrong = (p - g % nPlayers + nPlayers) % nPlayers < nStrong;
            game.m_aBoards[static_cast<size_t>(p)].SetLevel(bStrong ? ComputerLevel::Strong
                                                                    : ComputerLevel::Classic);
        }
        game.Deal((nSeed << 32) + static_cast<uint64_t>(g), source);
        const GameResult result = game.Play();
        ++tally.nGames;
        if (result.nWinner < 0) {
            ++tally.nStockOuts;
            continue;
        }
        ++tally.anSeatWins[static_cast<size_t>(result.nWinner)];
        if (game.m_aBoards[static_cast<size_t>(result.nWinner)].GetLevel() == ComputerLevel::Strong) {
            ++tally.nStrongWins;
        }
    }
    return tally;
}
