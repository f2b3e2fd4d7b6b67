/*
 * Tests the summary shown after a game, first as lines built from a hand-made result and then as
 * text drawn at the end of whole games. The whole games are played by PlayOneGame under a fixed
 * clock, one after another until both a win and an empty stock have been seen. The expected text
 * is then worked out from the game's own winner and put-down list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameSummary.h"
#include "core/Clock.h"
#include "tests/app/HumanPlayer.h"
#include "tests/game/PieceNotation.h"

namespace {
// Filling with kNoPiece first leaves the slots after the parsed ones empty. The text must not name
// more slots than the layout has, since the copy has no bound of its own.
SlotLayout Layout(const char* szSlots)
{
    const std::vector<int32_t> anIds = ParseSlots(szSlots);
    SlotLayout layout{};
    layout.fill(kNoPiece);
    std::copy(anIds.begin(), anIds.end(), layout.begin());
    return layout;
}

// Recording is switched on again here because PlayOneGame turns it off for its many frames.
std::vector<std::string> FrameTexts(GameDriver& game)
{
    game.Device().SetRecording(true);
    game.Device().ClearLog();
    game.Frame();
    return game.Device().DrawnTexts();
}

bool Has(const std::vector<std::string>& texts, const std::string& sText)
{
    return std::find(texts.begin(), texts.end(), sText) != texts.end();
}
}  // namespace

// The groups read as the win test read them, a joker named in its place; colours or values the
// pieces do not share are named piece by piece.
TEST(GameSummary, NamesTheWinnerTheGroupsAndTheRounds)
{
    GameResult result;
    result.nWinner = 2;
    // Empty slots part the groups. The joker between red 1 and red 3 fills the place of red 2 but
    // is still called joker, and red 1 may follow red 13 in a run.
    result.winningBoard = Layout("R1 J R3 _ Y7 L7 B7 _ R12 R13 R1 _ R5 J Y5");
    result.nRounds = 9;
    const std::vector<std::string> asExpected = {"Computer 2 won, with these groups:",
                                                 "  Run: red 1 joker 3",
                                                 "  Set of 7s: amber, blue, black",
                                                 "  Run: red 12 13 1",
                                                 "  Set of 5s: red, joker, amber",
                                                 "Rounds played: 9",
                                                 "F5: new game"};
    EXPECT_EQ(GameSummaryLines(result), asExpected);

    // The flag chooses between "Run" and "Set". Black 1 and black 8 share no value, so no "Set of"
    // heading fits and the pieces are named one by one; the mixed colours of the run below have
    // the same effect.
    EXPECT_EQ(GroupWords(ParseSlots("B1 J B8"), false), "Set: black 1, joker, black 8");
    EXPECT_EQ(GroupWords(ParseSlots("R5 Y6 L7"), true), "Run: red 5, amber 6, blue 7");

    // The winner is left at its default, which the summary reads as nobody having won.
    GameResult stockOut;
    stockOut.nRounds = 38;
    EXPECT_EQ(GameSummaryLines(stockOut), (std::vector<std::string>{"The stock ran out: nobody won.",
                                                                    "Rounds played: 38", "F5: new game"}));
}

// Whole games: once the game has ended (and the flight to a winner has landed) the panel sums
// it up; the next game starts without it.
TEST(GameSummary, ShownAfterTheEndOfWholeGames)
{
    bool bSawWin = false;
    bool bSawStockOut = false;
    for (int32_t nClock = 0; nClock < 40 && !(bSawWin && bSawStockOut); ++nClock) {
        // Set before the game is made, so the game starts under this reading. The readings differ
        // between passes: 0, 53, 106 and so on, with pass 19 wrapping from 1007 to 7.
        SetClockForTests([nClock] { return (nClock * 53) % 1000; });
        GameDriver game;
        const Outcome outcome = PlayOneGame(game);
        ASSERT_NE(outcome, Outcome::Stuck);
        GameApp& app = game.App();
        // PlayOneGame returns as soon as a winner is known, which can be before the last pieces
        // have landed and the game counts as over.
        ASSERT_TRUE(game.FramesUntil([&] { return app.GetFlights().AllFinished() && app.m_bGameOver; }))
            << "flights " << app.GetFlights().AllFinished() << " over " << app.m_bGameOver << " outcome "
            << static_cast<int>(outcome) << " pending " << game.Board(0).IsWaitingForTake() << " stock "
            << app.m_Table.m_nRemaining.Load() << " hand " << app.m_Hand.m_nPiece;
        const std::vector<std::string> texts = FrameTexts(game);
        // -1 means nobody won, 0 is the human, and higher numbers are the computers under the
        // names the panel uses.
        const int32_t nWinner = app.m_nWinner.Load();
        if (nWinner == -1) {
            bSawStockOut = true;
            EXPECT_TRUE(Has(texts, "The stock ran out: nobody won."));
        } else {
            bSawWin = true;
            EXPECT_TRUE(Has(texts, nWinner == 0
                                       ? std::string("You won, with these groups:")
                                       : "Computer " + std::to_string(nWinner) + " won, with these groups:"));
            EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& s) {
                return s.rfind("  Run: ", 0) == 0;
            })) << "a winning board holds a run";
        }
        // The rounds are the human's put-downs; a computer's list can have another length.
        const int32_t nRounds = static_cast<int32_t>(app.m_Table.m_PutDowns.Ids(0).size());
        EXPECT_TRUE(Has(texts, "Rounds played: " + std::to_string(nRounds)))
            << ::testing::PrintToString(texts) << " human " << nRounds << " c1 "
            << app.m_Table.m_PutDowns.Ids(1).size();
        EXPECT_TRUE(Has(texts, "F5: new game"));
        // The game is over, so F5 starts the next one without the question whether to abandon it.
        game.Tap(ScanCode::F5);
        EXPECT_FALSE(Has(FrameTexts(game), "F5: new game"));
    }
    // The clock is set for the whole process, so the last fixed reading must not stay behind for
    // other tests.
    SetClockForTests({});
    EXPECT_TRUE(bSawWin);
    EXPECT_TRUE(bSawStockOut);
}
