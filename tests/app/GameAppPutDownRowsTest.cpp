/*
 * Drives headless games through GameDriver and compares the world matrices the device receives in
 * one frame with the poses the put-down slots prescribe. The expected poses are derived from the
 * ids the table has recorded, and the drawn ones from the device's log, so the tests join the
 * game's record to its picture. Expected poses are ordered by player and then by put-down, which
 * lets a test walk the ids in the same order with one running index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Clock.h"
#include "tests/app/GameDriver.h"
#include "tests/app/HumanPlayer.h"
#include "tests/support/PoseMatrix.h"
#include "view/PutDownRows.h"

namespace {
using namespace ScanCode;

// Where the rows should hold each recorded piece: flat, and the latest of each player raised.
std::vector<Matrix4> RowMatrices(GameApp& app)
{
    std::vector<Matrix4> a;
    for (int32_t p = 0; p < kMaxPlayers; ++p) {
        const std::vector<int32_t> anIds = app.m_Table.m_PutDowns.Ids(p);
        for (size_t i = 0; i < anIds.size(); ++i) {
            const int32_t nIndex = static_cast<int32_t>(i);
            // The last id of a player takes the raised pose. With three put-downs the poses are
            // PutDownSlot(p, 0), PutDownSlot(p, 1) and LatestPutDownSlot(p, 2); a player with none
            // adds nothing.
            a.push_back(
                PoseMatrix(i + 1 == anIds.size() ? LatestPutDownSlot(p, nIndex) : PutDownSlot(p, nIndex)));
        }
    }
    return a;
}

std::vector<Matrix4> FrameWorldMatrices(GameDriver& game)
{
    game.Device().SetRecording(true);
    // The log is emptied just before the frame, so a matrix from an earlier frame cannot pass for
    // one drawn now.
    game.Device().ClearLog();
    game.Frame();
    std::vector<Matrix4> a;
    for (const DeviceRecord& record : game.Device().Records()) {
        if (record.call == DeviceCall::SetTransform && record.transform == TransformType::World) {
            a.push_back(record.matrix);
        }
    }
    return a;
}

bool Contains(const std::vector<Matrix4>& a, const Matrix4& m)
{
    return std::find(a.begin(), a.end(), m) != a.end();
}

void ChoosePlayers(GameDriver& game, int32_t nPlayers)
{
    game.Tap(Escape);
    game.Tap(Down);
    // The count starts at the menu's three players and goes round 3, 4, 2: four players need one
    // Right, two players need two, three need none. A number outside 2 to 4 would keep the loop
    // from ending.
    for (int32_t n = 3; n != nPlayers; n = n == 4 ? 2 : n + 1) {
        game.Tap(Right);
    }
    // Down had moved to the row with the number of players; Up goes back to the one on which Enter
    // starts the game.
    game.Tap(Up);
    game.Tap(Enter);
}

// The human's opening put-down; the computers then take and put down in turn.
void OpeningRound(GameDriver& game)
{
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.LiftFrom(14);
    game.Tap(R);
    ASSERT_TRUE(game.UntilHumanMayTake());
}
}  // namespace

TEST(GameAppPutDownRows, EveryPutDownOfWholeGamesEndsOnItsRowSlot)
{
    for (int32_t nPlayers = 2; nPlayers <= 4; ++nPlayers) {
        for (int32_t nClock : {3, 11, 29}) {
            SCOPED_TRACE(testing::Message() << nPlayers << " players, clock " << nClock);
            // The clock seeds the deal, so it is fixed before the driver exists. The values 3, 11
            // and 29 give the readings 111, 407 and 73.
            SetClockForTests([nClock] { return (nClock * 37) % 1000; });
            GameDriver game;
            ChoosePlayers(game, nPlayers);
            ASSERT_EQ(game.App().m_nPlayers, nPlayers);
            ASSERT_NE(PlayOneGame(game), Outcome::Stuck);

            GameApp& app = game.App();
            // The frame runs before the rows are read, so the expected poses come from the table
            // as that frame left it.
            const std::vector<Matrix4> aDrawn = FrameWorldMatrices(game);
            const std::vector<Matrix4> aRows = RowMatrices(app);
            ASSERT_GE(app.m_Table.m_PutDowns.Count(), nPlayers);
            EXPECT_EQ(app.m_PutDownMoves.Count(), app.m_Table.m_PutDowns.Count());
            size_t nRow = 0;
            for (int32_t p = 0; p < nPlayers; ++p) {
                for (int32_t nId : app.m_Table.m_PutDowns.Ids(p)) {
                    EXPECT_EQ(app.m_Table.GetPiece(nId).WorldMatrix(), aRows[nRow])
                        << "player " << p << " id " << nId;
                    EXPECT_TRUE(Contains(aDrawn, aRows[nRow]))
                        << "player " << p << " id " << nId << " not drawn";
                    ++nRow;
                }
            }
            // RowMatrices goes through kMaxPlayers seats but the loop above stops at nPlayers, so
            // an entry in an unused seat leaves nRow short of the size.
            EXPECT_EQ(nRow, aRows.size()) << "a put-down of a player who is not in the game";
        }
    }
    SetClockForTests({});
}

TEST(GameAppPutDownRows, ANewGameClearsTheRowsAndAChangeOfDeviceKeepsThem)
{
    for (bool bChangeDevice : {false, true}) {
        SCOPED_TRACE(bChangeDevice ? "change of device" : "new game");
        GameDriver game;
        GameApp& app = game.App();
        OpeningRound(game);
        const std::vector<Matrix4> aRows = RowMatrices(app);
        ASSERT_EQ(aRows.size(), 3u);  // the human's and both computers'
        const std::vector<Matrix4> aBefore = FrameWorldMatrices(game);
        for (const Matrix4& m : aRows) {
            EXPECT_TRUE(Contains(aBefore, m));
        }

        if (bChangeDevice) {
            // The game goes on on the new device, its rows lying where they lay.
            ASSERT_TRUE(Succeeded(game.Platform().ChangeDevice(app)));
            EXPECT_EQ(app.m_PutDownMoves.Count(), 3);
            const std::vector<Matrix4> aAfter = FrameWorldMatrices(game);
            for (const Matrix4& m : aRows) {
                EXPECT_TRUE(Contains(aAfter, m)) << "a row of the game is no longer drawn";
            }
            continue;
        }
        // Three is the menu's starting number, so no Right is pressed. A game is in progress here,
        // so the new one begins after the player agrees to abandon it.
        ChoosePlayers(game, 3);
        game.AgreeToAbandon();
        EXPECT_EQ(app.m_PutDownMoves.Count(), 0);
        const std::vector<Matrix4> aAfter = FrameWorldMatrices(game);
        for (const Matrix4& m : aRows) {
            EXPECT_FALSE(Contains(aAfter, m)) << "a row of the old game is still drawn";
        }
        // The new game's first put-down starts the rows afresh, from each player's first slot.
        OpeningRound(game);
        const std::vector<Matrix4> aNext = FrameWorldMatrices(game);
        for (const Matrix4& m : RowMatrices(app)) {
            EXPECT_TRUE(Contains(aNext, m));
        }
        EXPECT_EQ(app.m_PutDownMoves.Count(), 3);
    }
}
