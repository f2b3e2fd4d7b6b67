/*
 * Runs the opening deal in three ways: called directly on the test thread, started by Prepare and
 * left to finish, and stopped in the middle. At time scale 0 the pauses take no time, so final
 * positions and counters can be compared exactly; the stop test uses scale 1 to catch a piece on
 * its way. The deal thread works on the fixture's table, so it has to end before that table goes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/GameSleep.h"
#include "game/Dealing.h"
#include "game/GameTable.h"
#include "tests/game/GameHarness.h"

namespace {
class DealingTest : public ::testing::Test {
protected:
    std::unique_ptr<GameTable> m_pTable = MakeBareTable();
    ~DealingTest() override
    {
        // Comes first, as a running deal still uses the table and the time scale.
        StopDealThread();
        SetTimeScale(1.0);
        SetTable(nullptr);
    }
};

TEST_F(DealingTest, TheTurnedUpPieceChoosesTheStackAndChangesPlacesWithItsTop)
{
    SetTimeScale(0.0);
    // Turned-up piece and its dealing value V: a joker, face 1, a middle face, face 13.
    const std::pair<int32_t, int32_t> kCases[] = {{105, 0}, {13, 0}, {58, 6}, {103, 12}};
    for (const auto& [nTurnedUp, nValue] : kCases) {
        SCOPED_TRACE(nTurnedUp);
        m_pTable->PrepareStock();
        ForceTurnedUp(*m_pTable, nTurnedUp);
        // Read before the deal swaps it away. Each stack has seven entries with its top first, so
        // id 58 with value 6 looks at entry 42.
        const int32_t nTop = m_pTable->m_anOrder[7 * nValue];
        EXPECT_EQ(DealThread(m_pTable.get(), StopToken()), 0);

        EXPECT_EQ(m_pTable->IsDealt(), 1);
        EXPECT_EQ(m_pTable->m_nDealStart, 7 * nValue);
        EXPECT_EQ(m_pTable->m_nNextTake, 7 * nValue + 7);
        EXPECT_EQ(m_pTable->m_anOrder[7 * nValue], nTurnedUp);
        EXPECT_EQ(m_pTable->m_anOrder[kExtraSlot], nTop);
        const Piece& turnedUp = m_pTable->m_aPieces[nTurnedUp];
        EXPECT_EQ(turnedUp.GetPosition(),
                  (Vector3{-24.5f + 3.5f * static_cast<float>(nValue), 104.25f, 0.0f}));
        EXPECT_EQ(turnedUp.GetAngleX(), -1.5707964f);  // face up
        const Piece& top = m_pTable->m_aPieces[nTop];
        // The old top lands one stack to the right and half a unit higher: for value 6 the
        // turned-up piece is at x -3.5 and this one at 0.
        EXPECT_EQ(top.GetPosition(), (Vector3{-21.0f + 3.5f * static_cast<float>(nValue), 104.75f, 0.0f}));
        EXPECT_EQ(top.GetAngleX(), 1.5707964f);
        EXPECT_EQ(m_pTable->m_nRemaining, 105);
    }
}

TEST_F(DealingTest, PrepareStartsTheDealingThreadWhichEndsDealt)
{
    SetTimeScale(0.0);
    m_pTable->Prepare();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_pTable->IsDealt() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    // Asserted before Join, which would wait forever on a deal that never ends.
    ASSERT_EQ(m_pTable->IsDealt(), 1);
    GetDealThread().Join();
    EXPECT_EQ(m_pTable->m_nNextTake, m_pTable->m_nDealStart + 7);
}

TEST_F(DealingTest, AStoppedAnimationReturnsPromptlyAndWritesNothingMore)
{
    SetTimeScale(1.0);
    m_pTable->Prepare();
    std::this_thread::sleep_for(std::chrono::milliseconds(120));  // in phase 1
    const auto start = std::chrono::steady_clock::now();
    StopDealThread();
    // The bound holds only if a stop cuts the animation short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

    const int32_t nTurnedUp = m_pTable->m_anOrder[kExtraSlot];
    const Vector3 v = m_pTable->m_aPieces[nTurnedUp].GetPosition();
    EXPECT_GT(v.x, -24.5f);
    EXPECT_LT(v.x, -14.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    EXPECT_EQ(m_pTable->m_aPieces[nTurnedUp].GetPosition(), v);
    EXPECT_EQ(m_pTable->IsDealt(), 0);
    // The swap with the stack's top had not been reached when the deal was stopped.
    EXPECT_EQ(m_pTable->m_anOrder[kExtraSlot], nTurnedUp);

    // A new Prepare replaces a running animation: the old thread is stopped and a fresh one runs.
    m_pTable->Prepare();
    m_pTable->Prepare();
    EXPECT_TRUE(GetDealThread().IsStarted());
}
}  // namespace
