/*
 * Plays a whole game in a test, with turn threads for the players and a driver acting for player
 * 0. The order is fixed: construct, SetUp to shuffle and deal, StartThreads, then Play, which
 * steps the driver until somebody wins, the stock runs out or time is up. At the points where
 * player 0 is waiting, CheckPieces accounts for all the ids across stock, boards, hand and
 * put-downs.
 */
#include "tests/game/GameHarness.h"

#include <gtest/gtest.h>

#include <thread>

#include "core/GameSleep.h"
#include "game/Dealing.h"
#include "game/TurnThreads.h"

std::unique_ptr<GameTable> MakeBareTable()
{
    std::unique_ptr<GameTable> pTable = GameTable::WithoutMeshes();
    // The global pointer does not own the table; whoever holds the returned unique_ptr has to
    // clear it before letting the table go.
    SetTable(pTable.get());
    return pTable;
}

void ForceTurnedUp(GameTable& table, int32_t nId)
{
    for (int32_t p = 0; p < kStockEntries; ++p) {
        if (table.m_anOrder[p] == nId) {
            const int32_t nDisplaced = table.m_anOrder[kExtraSlot];
            table.m_aPieces[nDisplaced].SetPosition(table.m_aPieces[nId].GetPosition());
            table.m_anOrder[p] = nDisplaced;
            table.m_anOrder[kExtraSlot] = nId;
        }
    }
    // If nId is already turned up, the loop finds nothing to swap and this still holds. An id that
    // is nowhere in the order fails here.
    ASSERT_EQ(table.m_anOrder[kExtraSlot], nId);
}

// Members are initialised in the order the header declares them, so the boards exist before
// m_Driver is given board 0. nPlayers must be at least 1.
GameHarness::GameHarness(int32_t nPlayers)
    : m_nPlayers(nPlayers),
      m_pTable(MakeBareTable()),
      m_aBoards(static_cast<size_t>(nPlayers)),
      m_Driver(*m_pTable, m_aBoards[0])
{
    m_Device.SetRecording(false);
    for (int32_t i = 0; i < nPlayers; ++i) {
        // Assigned into the existing element, so board 0 stays at the address it had when m_Driver
        // was built.
        m_aBoards[static_cast<size_t>(i)] = PlayerBoard(&m_Device, i);
    }
}

GameHarness::~GameHarness()
{
    StopAllPlayerThreads();
    StopDealThread();
    SetTable(nullptr);
}

void GameHarness::SetUp(int32_t nTurnedUp)
{
    m_pTable->Clear();
    m_pTable->PrepareStock();
    if (nTurnedUp >= 0) {
        ForceTurnedUp(*m_pTable, nTurnedUp);
    }
    SetPlayerCount(m_nPlayers);
    for (PlayerBoard& board : m_aBoards) {
        board.ClearSlots();
        board.SetCreateFlags(kCreateWaiting);
    }
    m_aBoards[0].SetCreateFlags(kCreateAtOnce);
    const double dScale = GetTimeScale();
    SetTimeScale(0.0);
    // Runs on the calling thread at scale 0, so the deal is complete when SetUp returns.
    DealThread(m_pTable.get(), StopToken());
    SetTimeScale(dScale);
}

void GameHarness::StartThreads()
{
    ASSERT_EQ(m_pTable->IsDealt(), 1);
    for (PlayerBoard& board : m_aBoards) {
        board.StartThread();
    }
    // Uses up the deal: a second call fails the assert above until SetUp has run again.
    m_pTable->ClearDealt();
}

int32_t GameHarness::Winner() const
{
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        if (m_aBoards[static_cast<size_t>(i)].m_bWon == 1) {
            return i;
        }
    }
    return -1;
}

void GameHarness::CheckPieces(int32_t nHumanPieces)
{
    ++m_nQuietChecks;
    std::array<int32_t, kPieceCount> anSeen{};
    // A failed ASSERT leaves only the lambda, and the bad id is not counted.
    auto see = [&](int32_t nId) {
        ASSERT_TRUE(IsPieceId(nId)) << nId;
        ++anSeen[nId];
    };
    int32_t nStock = 0;
    {
        std::lock_guard<std::mutex> lock(m_pTable->GetMutex());
        EXPECT_EQ(m_pTable->m_anOrder[kExtraSlot], kNoPiece);
        for (int32_t p = 0; p < kPieceCount; ++p) {
            if (m_pTable->m_anOrder[p] != kNoPiece) {
                see(m_pTable->m_anOrder[p]);
                ++nStock;
            }
        }
    }
    EXPECT_EQ(nStock, m_pTable->m_nRemaining);
    for (int32_t i = 0; i < m_nPlayers; ++i) {
        const PlayerBoard& board = m_aBoards[static_cast<size_t>(i)];
        for (int32_t s = 0; s < kSlotCount; ++s) {
            if (board.GetSlot(s) != kNoPiece) {
                see(board.GetSlot(s));
            }
        }
        // A piece just taken may still be in the driver's hand: 14 on board 0 and one in hand make
        // the 15 expected before a put-down.
        const int32_t nHand = i == 0 && m_Driver.m_nHand != -1 ? 1 : 0;
        EXPECT_EQ(board.CountPieces() + nHand, i == 0 ? nHumanPieces : 14) << "player " << i;
    }
    if (m_Driver.m_nHand != -1) {
        see(m_Driver.m_nHand);
    }
    // Every piece out of play lies on the table as somebody's put-down, recorded once; only the
    // take that empties the stock loses its piece (the taker stops instead of keeping it).
    std::array<int32_t, kPieceCount> anPutDown{};
    for (int32_t nId : m_pTable->m_PutDowns.AllIds()) {
        ASSERT_TRUE(IsPieceId(nId)) << nId;
        ++anPutDown[nId];
    }
    const bool bStockLeft = m_pTable->m_nRemaining > 0;
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        const int32_t nPlaces = anSeen[nId] + anPutDown[nId];
        ASSERT_TRUE(nPlaces == 1 || (nPlaces == 0 && !bStockLeft))
            << "piece " << nId << " in play " << anSeen[nId] << " times, put down " << anPutDown[nId]
            << " times";
        // Tested before the update below, so m_abGone still holds the previous check's result.
        ASSERT_FALSE(m_abGone[nId] && anSeen[nId]) << "piece " << nId << " came back";
        m_abGone[nId] = anSeen[nId] == 0;
    }
}

GameHarness::Outcome GameHarness::Play(std::chrono::seconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    PlayerBoard& human = m_aBoards[0];
    while (std::chrono::steady_clock::now() < deadline) {
        if (Winner() >= 0) {
            return Outcome::Won;
        }
        // Quiet points: player 0 blocks on the driver's wake and every other player waits its turn.
        if (human.IsWaitingForTake() && m_Driver.m_nHand == -1) {
            CheckPieces(14);
            if (m_pTable->m_nRemaining == 0) {
                return Outcome::Stalled;
            }
        } else if (human.IsWaitingForPutDown() && (m_Driver.m_nHand != -1 || human.CountPieces() == 15)) {
            CheckPieces(15);
        }
        // An ASSERT in CheckPieces returns only from that function, so the loop has to stop
        // itself. The outcome is then Timeout even though time remains.
        if (::testing::Test::HasFatalFailure()) {
            return Outcome::Timeout;
        }
        m_Driver.Step();
        std::this_thread::yield();
    }
    ADD_FAILURE() << "the game neither ended nor stalled in time";
    return Outcome::Timeout;
}
