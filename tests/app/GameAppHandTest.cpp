#include <gtest/gtest.h>

#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;

struct Move {
    int32_t nDx;
    int32_t nDy;
};

int32_t HighestOccupied(PlayerBoard& board)
{
    int32_t nHighest = -1;
    for (int32_t s = 0; s < kSlotCount; ++s) {
        nHighest = board.GetSlot(s) != -1 ? s : nHighest;
    }
    return nHighest;
}
}  // namespace

TEST(GameAppHand, StaysOnTheBoardAndPointsAtASlot)
{
    struct Case {
        std::vector<Move> moves;  // one frame each, from the start (0, 105, -57)
        Vector3 vHand;
        int32_t nSlot;
    };
    const Case cases[] = {
        {{{1000, 0}}, {32.0f, 105.0f, -57.0f}, 19},
        {{{-1000, 0}}, {-27.0f, 105.0f, -57.0f}, 0},
        {{{0, -100}}, {0.0f, 114.0f, -55.0f}, 29},  // y 130 is brought back to the top
        {{{0, 1000}}, {0.0f, 104.0f, -57.0f}, 9},
        {{{0, -4}}, {0.0f, 106.0f, -56.8f}, 9},  // z follows y up the tilted board
        {{{1000, -1000}}, {32.0f, 114.0f, -55.0f}, 39},
        {{{-1000, 1000}}, {-27.0f, 104.0f, -57.0f}, 0},
        {{{0, 1000}, {0, -23}}, {0.0f, 109.75f, -55.85f}, 9},
        {{{0, 1000}, {0, -24}}, {0.0f, 110.0f, -55.8f}, 29},
        {{{-1000, 0}, {5, 0}}, {-25.75f, 105.0f, -57.0f}, 0},
        {{{-1000, 0}, {12, 0}}, {-24.0f, 105.0f, -57.0f}, 1},
    };
    for (const Case& c : cases) {
        GameDriver game;
        for (const Move& move : c.moves) {
            game.Input().Move(move.nDx, move.nDy);
            game.Frame();
        }
        const Vector3 v = game.App().m_Hand.GetPosition();
        EXPECT_FLOAT_EQ(v.x, c.vHand.x) << c.nSlot;
        EXPECT_FLOAT_EQ(v.y, c.vHand.y) << c.nSlot;
        EXPECT_NEAR(v.z, c.vHand.z, 1e-4f) << c.nSlot;
        EXPECT_EQ(game.Board(0).m_nHoverSlot.Load(), c.nSlot);
    }
}

TEST(GameAppHand, DraggingLiftsOnePieceAndPutsItIntoTheFirstEmptySlot)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    PlayerBoard& board = game.Board(0);
    GameApp& app = game.App();
    const int32_t nFirst = board.GetSlot(2);

    game.PointAt(2);
    game.Input().SetButtons(true, false);
    for (int i = 0; i < 6; ++i) {  // drag right across slots 2..8, all occupied
        game.Input().Move(4, 0);
        game.Frame();
    }
    game.Input().SetButtons(false, false);
    EXPECT_EQ(app.m_Hand.m_nPiece, nFirst);
    EXPECT_EQ(board.GetSlot(2), -1);
    EXPECT_EQ(board.CountPieces(), 14);
    game.Frame();
    const Vector3 vPiece = app.m_Table.GetPiece(nFirst).GetPosition();
    const Vector3 vHand = app.m_Hand.GetPosition();
    EXPECT_FLOAT_EQ(vPiece.x, vHand.x - 4.2f);  // carried beside the hand
    EXPECT_FLOAT_EQ(vPiece.z, vHand.z + 2.0f);

    const int32_t nFifth = board.GetSlot(5);
    game.PutInto(5);  // occupied: the carried piece and the slot's swap
    EXPECT_EQ(app.m_Hand.m_nPiece, nFifth);
    EXPECT_EQ(board.GetSlot(5), nFirst);
    const int32_t nThirteenth = board.GetSlot(13);
    const int32_t nFourteenth = board.GetSlot(14);
    game.PointAt(13);
    game.Input().SetButtons(false, true);
    for (int i = 0; i < 6; ++i) {  // the press swaps at 13; the drag passes 14 and drops into 15
        game.Input().Move(4, 0);
        game.Frame();
    }
    game.Input().SetButtons(false, false);
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);
    EXPECT_EQ(board.GetSlot(13), nFifth);
    EXPECT_EQ(board.GetSlot(14), nFourteenth) << "held over 14, the button swapped again";
    EXPECT_EQ(board.GetSlot(15), nThirteenth);
    EXPECT_EQ(board.CountPieces(), 15);
}

TEST(GameAppHand, PutDownAndTakeFollowTheTurn)
{
    GameDriver game;
    GameApp& app = game.App();
    PlayerBoard& board = game.Board(0);
    ASSERT_TRUE(game.UntilHumanMustPutDown());

    game.Tap(R);  // nothing in the hand: nothing happens
    EXPECT_TRUE(board.IsWaitingForPutDown());
    EXPECT_EQ(board.CountPieces(), 15);
    game.Tap(T);  // must put down first
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);

    game.LiftFrom(HighestOccupied(board));
    const int32_t nDropped = app.m_Hand.m_nPiece;
    ASSERT_NE(nDropped, -1);
    game.Tap(R);
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);
    EXPECT_EQ(board.CountPieces(), 14);
    for (int32_t s = 0; s < kSlotCount; ++s) {
        EXPECT_NE(board.GetSlot(s), nDropped);
    }

    // The computers play their turns and the human is due to take.
    ASSERT_TRUE(game.UntilHumanMayTake());
    const int32_t nRemaining = app.m_Table.m_nRemaining.Load();
    const int32_t nNext = app.m_Table.m_anOrder[app.m_Table.m_nNextTake];
    app.m_Table.m_nRemaining = 0;
    game.Tap(T);  // an empty table: nothing
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);
    app.m_Table.m_nRemaining = nRemaining;

    testing::internal::CaptureStdout();
    game.Input().Press(T);
    game.Frame();
    const std::string sOut = testing::internal::GetCapturedStdout();
    game.Input().Release(T);
    EXPECT_EQ(app.m_Hand.m_nPiece, nNext);
    EXPECT_NE(sOut.find("Hand " + std::to_string(nNext) + "\n"), std::string::npos);
    EXPECT_EQ(app.m_Table.m_nRemaining.Load(), nRemaining - 1);
    game.Tap(T);  // carrying a piece: nothing
    EXPECT_EQ(app.m_Table.m_nRemaining.Load(), nRemaining - 1);

    // Put the taken piece on the board: 15 there and an empty hand, so R cannot apply.
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    const int32_t nEmpty = HighestOccupied(board) + 1;
    game.PutInto(nEmpty);
    EXPECT_EQ(board.CountPieces(), 15);
    game.Tap(R);
    EXPECT_TRUE(board.IsWaitingForPutDown());

    // Taking it back up and pressing R puts that same piece down.
    game.LiftFrom(nEmpty);
    EXPECT_EQ(app.m_Hand.m_nPiece, nNext);
    game.Tap(R);
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);
    EXPECT_EQ(board.CountPieces(), 14);
}

TEST(GameAppHand, ASecondTakeWaitsUntilTheHumansThreadHasAnswered)
{
    GameDriver game(true, 1.0);  // the opening animation runs for seconds: no turn thread answers
    GameApp& app = game.App();
    game.Frame();
    ASSERT_EQ(app.m_bLoading, 1);
    game.Board(0).SetTurnFlags(1, 0);  // as the human's thread does when it waits for the take
    const int32_t nRemaining = app.m_Table.m_nRemaining.Load();

    game.Tap(T);
    ASSERT_NE(app.m_Hand.m_nPiece, -1);
    game.PutInto(0);  // the taken piece on the board, the hand empty, the thread not yet moved on
    game.Tap(T);
    EXPECT_EQ(app.m_Hand.m_nPiece, -1);
    EXPECT_EQ(app.m_Table.m_nRemaining.Load(), nRemaining - 1);

    game.Board(0).SetTurnFlags(1, 1);  // the thread asks for the put-down
    game.Frame();
    game.Board(0).SetTurnFlags(1, 0);  // and, a turn later, for the next take
    game.Tap(T);
    EXPECT_EQ(app.m_Table.m_nRemaining.Load(), nRemaining - 2);
}
