/*
 * Checks what a frame sends to the recording device: the order of the transforms in a two-player
 * scene, the calls left when BeginScene fails, and the overlay's texts with their places and
 * colours. Each test builds its own GameDriver, brings it into the wanted state with key presses
 * and then looks at a single frame. The scene tests clear the device log just before that frame
 * and read the records, while the overlay tests take their lists from FrameTexts. The overlay
 * tests start with the status line off, because its text would otherwise join the lists compared
 * here.
 */
#include <gtest/gtest.h>

#include "tests/app/GameDriver.h"
#include "tests/app/OverlayTexts.h"

namespace {
using namespace ScanCode;

// Colours are 0xAARRGGBB with full alpha; kOrange is red 255, green 150, blue 0.
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kOrange = 0xFFFF9600;

using Text = OverlayText;

void ExpectTexts(const std::vector<Text>& actual, const std::vector<Text>& expected)
{
    // This has to be an ASSERT: it leaves the helper before the loop can index past a shorter
    // actual list. It does not end the calling test, which goes on with its next step.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].text, expected[i].text);
        EXPECT_EQ(actual[i].nLeft, expected[i].nLeft) << expected[i].text;
        EXPECT_EQ(actual[i].nTop, expected[i].nTop) << expected[i].text;
        EXPECT_EQ(actual[i].nColour, expected[i].nColour) << expected[i].text;
    }
}

// The overlay's own groups alone: the status line, drawn after them, is switched off.
void StatusOff(MemorySettingsStore& store)
{
    store.PutDword(kSettingsKeyPath, "Status", 0);
}

// Index of the first world transform equal to m at or after nFrom, or -1.
int32_t FindWorld(const std::vector<const DeviceRecord*>& transforms, const Matrix4& m, size_t nFrom = 0)
{
    for (size_t i = nFrom; i < transforms.size(); ++i) {
        // The comparison is exact, so m must come from the object in the pose the frame drew.
        // Objects with equal matrices cannot be told apart here; the lowest index wins.
        if (transforms[i]->transform == TransformType::World && transforms[i]->matrix == m) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}
}  // namespace

TEST(GameAppDraw, TwoPlayersDrawBoardOneThenZeroThenTheHand)
{
    GameDriver game;
    // Down moves from New Game to Players, Right twice takes the choice from 3 round to 2, and Up
    // returns to New Game for Enter.
    game.Tap(Escape);
    game.Tap(Down);
    game.Tap(Right);
    game.Tap(Right);
    game.Tap(Up);
    game.Tap(Enter);
    ASSERT_EQ(game.App().m_nPlayers, 2);
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.LiftFrom(0);  // the hand carries a piece
    const int32_t nCarried = game.App().m_Hand.m_nPiece;
    // -1 means an empty hand. The id is used below to look up the piece, so the test cannot go on
    // without one.
    ASSERT_NE(nCarried, -1);

    game.Device().ClearLog();
    game.Frame();
    const std::vector<DeviceRecord>& records = game.Device().Records();
    ASSERT_GE(records.size(), 3u);
    EXPECT_EQ(records[0].call, DeviceCall::Clear);
    EXPECT_EQ(records[0].nFlags, kClearTarget | kClearDepth);
    EXPECT_EQ(records[0].nColour, 0x000000FFu);
    EXPECT_EQ(records[0].fDepth, 1.0f);
    EXPECT_EQ(records[0].nStencil, 0u);
    EXPECT_EQ(records[1].call, DeviceCall::BeginScene);
    EXPECT_EQ(records.back().call, DeviceCall::EndScene);

    // These point into records, so no further frame is run and the log is left alone until the
    // last check.
    std::vector<const DeviceRecord*> transforms;
    for (const DeviceRecord& record : records) {
        if (record.call == DeviceCall::SetTransform) {
            transforms.push_back(&record);
        }
    }
    GameApp& app = game.App();
    // Five is only a floor that makes the indexes 0, n - 2 and n - 1 valid. The checks below need
    // at least seven: table, two boards, carried piece, hand, view and projection.
    ASSERT_GE(transforms.size(), 5u);
    EXPECT_EQ(transforms[0]->matrix, app.m_TableModel.WorldMatrix());  // the table first
    const int32_t nBoard1 = FindWorld(transforms, game.Board(1).m_BoardModel.WorldMatrix());
    const int32_t nBoard0 = FindWorld(transforms, game.Board(0).m_BoardModel.WorldMatrix());
    // Starting at 1 keeps the table's transform at index 0 from being taken for the piece's.
    const int32_t nCarriedAt = FindWorld(transforms, app.m_Table.GetPiece(nCarried).WorldMatrix(), 1);
    const int32_t nHand = FindWorld(transforms, app.m_Hand.WorldMatrix());
    // This chain also proves that every search succeeded: a -1 for either board or the piece
    // breaks one of the comparisons, and the hand must directly follow the piece.
    EXPECT_LT(0, nBoard1);
    EXPECT_LT(nBoard1, nBoard0);
    EXPECT_LT(nBoard0, nCarriedAt);
    EXPECT_EQ(nCarriedAt + 1, nHand);  // the carried piece, then the hand
    const size_t n = transforms.size();
    // With 40 transforms, for example, the hand must be at 37, the view at 38 and the projection
    // at 39.
    EXPECT_EQ(static_cast<size_t>(nHand) + 3, n);  // then the camera's view and projection, last
    EXPECT_EQ(transforms[n - 2]->transform, TransformType::View);
    EXPECT_EQ(transforms[n - 2]->matrix, app.m_Camera.ViewMatrix());
    EXPECT_EQ(transforms[n - 1]->transform, TransformType::Projection);
    EXPECT_EQ(transforms[n - 1]->matrix, app.m_Camera.ProjectionMatrix());
}

TEST(GameAppDraw, AFailedBeginSceneDrawsNothingAndSucceeds)
{
    GameDriver game;
    game.Device().SetBeginSceneFails(true);
    game.Device().ClearLog();
    game.Frame();
    // Clear comes before BeginScene, so it is still recorded once; EndScene may only follow a
    // BeginScene that succeeded.
    EXPECT_EQ(game.Device().Count(DeviceCall::SetTransform), 0u);
    EXPECT_EQ(game.Device().Count(DeviceCall::EndScene), 0u);
    EXPECT_EQ(game.Device().Count(DeviceCall::Clear), 1u);
}

TEST(GameAppOverlay, LoadingMenuHelpAndResult)
{
    GameDriver game(true, 0.0, StatusOff);
    GameApp& app = game.App();
    // Pressed and not tapped: the deal could end during a tap's own frames and take the loading
    // line away.
    game.Input().Press(Escape);  // the menu opens in this frame, before anything is dealt
    // Menu items stand 20 apart from 200 down, so item i is at 200 + 20 * i and Exit, the
    // eleventh, at 400. Green marks the selected item.
    ExpectTexts(FrameTexts(game), {{"Loading ... Please Wait!", 300, 20, kRed},
                                   {"New Game", 360, 200, kGreen},
                                   {"Players < 3 >", 360, 220, kRed},
                                   {"Help", 360, 240, kRed},
                                   {"Pace < Normal >", 360, 260, kRed},
                                   {"Sound < On >", 360, 280, kRed},
                                   {"Status < Off >", 360, 300, kRed},  // switched off above
                                   {"Computers < Classic >", 360, 320, kRed},
                                   {"Rules", 360, 340, kRed},
                                   {"Text size < Normal >", 360, 360, kRed},
                                   {"Statistics", 360, 380, kRed},
                                   {"Exit", 360, 400, kRed}});
    game.Input().Release(Escape);
    game.Tap(Down);
    game.Tap(Down);
    game.Tap(Enter);
    // Until the deal is over the loading line would be one text too many for the exact list below.
    ASSERT_TRUE(game.FramesUntil([&] { return app.m_bLoading == 0; }));
    ExpectTexts(
        FrameTexts(game),
        {{"Dorim v.1.", 100, 40, kOrange},
         {"Keys Controls:", 30, 80, kOrange},
         {"T - Take a piece from the table if you have 14 pieces.", 30, 110, kOrange},
         {"R - Put down a piece if you have 15 pieces.", 30, 130, kOrange},
         {"O - Order your pieces.", 30, 150, kOrange},
         {"C - Move the camera (Hold C and move the mouse).", 30, 170, kOrange},
         {"M - Position the camera on your board.", 30, 190, kOrange},
         {"Mouse Controls:", 30, 230, kOrange},
         {"Left Button - Get a piece from your board in the hand.", 30, 260, kOrange},
         {"Right Button - Put the piece from the hand on your board.", 30, 280, kOrange},
         {"To win, all 14 pieces on your board stand in groups of three", 30, 320, kOrange},
         {"or more: runs of one colour in a row (13 may be followed by 1)", 30, 340, kOrange},
         {"and sets of equal values. Jokers fill in for any piece.", 30, 360, kOrange},
         {"At least one group must be a run; an empty slot ends a group.", 30, 380, kOrange},
         {"The starting player holds 15 pieces and puts one down first.", 30, 400, kOrange},
         {"More Keys:", 30, 430, kOrange},
         {"Esc - Menu, or close this page.   F5 - New game.   H - A hint.   W - Lay out the hinted win.", 30,
          450, kOrange},
         {"F2 - Display settings.   Alt+Enter - Full screen or window.", 30, 470, kOrange},
         {"Left/Right in the menu - Players, Pace, Sound, Status and Computers.", 30, 490, kOrange},
         {"Arrows - Move the hand.   Space - Lift, place or swap.   I, P - Sort.   Rules: in the menu.", 30,
          510, kOrange}});
    // Escape also opens the menu, so the empty list shows that here it only closed the page.
    game.Tap(Escape);
    EXPECT_TRUE(FrameTexts(game).empty());

    // The result stays while the menu is used; only the overlay is looked at here.
    app.m_nWinner = 0;
    ExpectTexts(FrameTexts(game), {{"Congratulation! You Win!", 300, 20, kRed}});
    // Player 0 is the human, so a win by player 2 must give the losing text.
    app.m_nWinner = 2;
    game.Tap(Escape);
    // Exit turns green only if the menu reopened on New Game, not on Help where it was left, and
    // Up wraps from the first item to the last.
    game.Tap(Up);
    const std::vector<Text> texts = FrameTexts(game);
    // The result line takes index 0, which moves the items to 1 up to kItemCount.
    ASSERT_EQ(texts.size(), 1u + kItemCount);
    EXPECT_EQ(texts[0].text, "Sorry! You Lost!");
    EXPECT_EQ(texts[kItemCount].text, "Exit");
    EXPECT_EQ(texts[kItemCount].nColour, kGreen);
    EXPECT_EQ(texts[1].nColour, kRed);
}

TEST(GameAppOverlay, TheRightEdgeFollowsTheBackBuffer)
{
    GameDriver game(true, 0.0, StatusOff);
    game.Tap(Escape);
    // The expected right edge of 280 lies 20 inside the new width of 300, so an edge kept from the
    // earlier size would not pass.
    game.Platform().ResetDevice(game.App(), 300, 200);
    const std::vector<Text> texts = FrameTexts(game);  // checks right = 280 on every text
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts.back().text, "Exit");
}
