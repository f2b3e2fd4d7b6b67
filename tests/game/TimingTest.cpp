// The game's pace: every pause the dealing animation and the turn threads ask for, so that a
// changed constant fails here.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Clock.h"
#include "core/Random.h"
#include "game/Dealing.h"
#include "game/GameTable.h"
#include "game/TurnThreads.h"
#include "tests/game/GameHarness.h"
#include "tests/support/SleepRecorder.h"

namespace {
std::vector<int32_t> Repeat(int32_t nMilliseconds, int32_t nTimes)
{
    return std::vector<int32_t>(static_cast<size_t>(nTimes), nMilliseconds);
}

std::vector<int32_t> Join(std::initializer_list<std::vector<int32_t>> aParts)
{
    std::vector<int32_t> anAll;
    for (const std::vector<int32_t>& anPart : aParts) {
        anAll.insert(anAll.end(), anPart.begin(), anPart.end());
    }
    return anAll;
}

class TimingTest : public ::testing::Test {
protected:
    TimingTest() { SetTimeScale(0.0); }
    ~TimingTest() override
    {
        StopAllPlayerThreads();
        SetClockForTests(nullptr);
        SetTimeScale(1.0);
        SetTable(nullptr);
    }
};

TEST_F(TimingTest, TheDealingAnimationStepsEveryFiftyMillisecondsWithOnePauseOverTheFirstStack)
{
    // Turned-up piece and the stack its value picks: the slide along the stacks is 7 steps a stack.
    const std::pair<int32_t, int32_t> kCases[] = {{105, 0}, {58, 6}, {103, 12}};
    for (const auto& [nTurnedUp, nValue] : kCases) {
        SCOPED_TRACE(nTurnedUp);
        std::unique_ptr<GameTable> pTable = MakeBareTable();
        pTable->PrepareStock();
        ForceTurnedUp(*pTable, nTurnedUp);
        SleepRecorder recorder;
        DealThread(pTable.get(), StopToken());
        const std::vector<int32_t> anExpected =
            Join({Repeat(50, 20), {200}, Repeat(50, 7 * nValue), Repeat(50, 1 + 7 + 3)});
        ASSERT_EQ(recorder.ByThread().size(), 1u);
        EXPECT_EQ(recorder.ByThread()[0], anExpected);
    }
}

TEST_F(TimingTest, TurnThreadsPauseASecondAfterEachDealAndTakeAndATenthAfterEachPutDown)
{
    // A fixed deal that lasts several rounds: a dealt board can win at the first put-down.
    int32_t nTick = 0;
    SetClockForTests([&nTick] { return (nTick += 7) % 1000; });
    SetRandomStateForTests(1);
    GameHarness game(2);
    game.SetUp();
    SleepRecorder recorder;
    game.StartThreads();
    game.Play();
    StopAllPlayerThreads();

    const std::vector<std::vector<int32_t>> aPauses = recorder.ByThread();
    ASSERT_EQ(aPauses.size(), 2u);
    int32_t nHumans = 0;
    for (const std::vector<int32_t>& anPauses : aPauses) {
        ASSERT_GE(anPauses.size(), 6u);
        EXPECT_EQ(anPauses[0], 1000);  // after the first batch
        EXPECT_EQ(anPauses[1], 1000);  // after the second
        const std::vector<int32_t> anTurns(anPauses.begin() + 2, anPauses.end());
        const bool bHuman = std::count(anTurns.begin(), anTurns.end(), 1000) > 0;
        nHumans += bHuman ? 1 : 0;
        if (!bHuman) {
            // A computer: a tenth of a second after every put-down (and after a win).
            EXPECT_EQ(anTurns, Repeat(100, static_cast<int32_t>(anTurns.size())));
            continue;
        }
        // The human: a second after each take, a tenth after each put-down; a starting human's
        // opening put-down comes first, without a take.
        const size_t nStart = anTurns[0] == 100 ? 1 : 0;
        for (size_t i = nStart; i < anTurns.size(); ++i) {
            EXPECT_EQ(anTurns[i], (i - nStart) % 2 == 0 ? 1000 : 100) << i;
        }
    }
    EXPECT_EQ(nHumans, 1);
}
}  // namespace
