#include <gtest/gtest.h>

#include "game/Pace.h"

// The game's own pauses at each pace: the computer's 100 ms after its put-down, the human's
// 1000 ms after the take, and the deal's 50 ms steps and 200 ms pause.
TEST(Pace, EachPaceChangesOnlyItsOwnPauses)
{
    struct Case {
        Pace pace;
        int32_t nComputerPutDown;
        int32_t nHumanTake;
        int32_t nDealStep;
        int32_t nDealPause;
    };
    const Case cases[] = {
        {Pace::Normal, 100, 1000, 50, 200},
        {Pace::Relaxed, 800, 1000, 50, 200},
        {Pace::Quick, 100, 250, 25, 100},
    };
    for (const Case& c : cases) {
        SetPace(c.pace);
        const int nPace = static_cast<int>(c.pace);
        EXPECT_EQ(ComputerPutDownPause(100), c.nComputerPutDown) << nPace;
        EXPECT_EQ(HumanTakePause(1000), c.nHumanTake) << nPace;
        EXPECT_EQ(DealingPause(50), c.nDealStep) << nPace;
        EXPECT_EQ(DealingPause(200), c.nDealPause) << nPace;
    }
    SetPace(Pace::Normal);
}
