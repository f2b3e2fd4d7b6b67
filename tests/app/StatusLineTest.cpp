#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <set>

#include "app/Hint.h"
#include "app/StatusLine.h"
#include "core/Clock.h"
#include "game/Pace.h"
#include "tests/app/GameDriver.h"

namespace {
using namespace ScanCode;

// The status texts of one frame as drawn: the texts after the status panel, or none.
std::vector<std::string> StatusTexts(GameDriver& game)
{
    game.Device().ClearLog();
    game.Frame();
    std::vector<std::string> texts;
    bool bPanel = false;
    for (const DeviceRecord& record : game.Device().Records()) {
        // The status panel runs across the bottom; the menu's and the help page's do not.
        if (record.call == DeviceCall::FontFillRect &&
            record.rect.nBottom == game.App().GetBackBufferHeight()) {
            EXPECT_EQ(record.rect.nLeft, 0);
            EXPECT_EQ(record.rect.nRight, game.App().GetBackBufferWidth());
            bPanel = true;
        } else if (bPanel && record.call == DeviceCall::FontDrawText) {
            EXPECT_GT(record.rect.nTop, record.rect.nBottom - 2 * 20 - game.App().GetBackBufferHeight());
            texts.push_back(record.text);
        }
    }
    return texts;
}

int32_t LowestEmpty(PlayerBoard& board)
{
    for (int32_t s = 0; s < kSlotCount; ++s) {
        if (board.GetSlot(s) == -1) {
            return s;
        }
    }
    return -1;
}
}  // namespace

TEST(StatusLine, TextsForEveryState)
{
    auto State = [](auto fnSet) {
        StatusState state;
        state.nPlayers = 4;
        state.nRemaining = 47;
        fnSet(state);
        return state;
    };
    const struct {
        StatusState state;
        const char* szLeft;
    } cases[] = {
        {State([](StatusState& s) { s.bLoading = true; }), "Dealing..."},
        {State([](StatusState&) {}), "Dealing..."},  // the boards are dealt, nobody put down yet
        {State([](StatusState& s) { s.bHumanActing = s.bHumanMustPutDown = true; }),
         "You start: lift a piece and press R to put it down"},
        {State([](StatusState& s) {
             s.bHumanActing = true;
             s.nLastPutDown = 3;
         }),
         "Your turn: press T to take a piece"},
        {State([](StatusState& s) {
             s.bHumanActing = s.bTakePending = true;  // T pressed, the thread not yet woken
             s.nLastPutDown = 3;
             s.nHandPiece = 6;
         }),
         "Your piece is in the hand"},
        {State([](StatusState& s) {
             s.bTakePending = true;
             s.nLastPutDown = 3;
             s.nHandPiece = 6;
         }),
         "Your piece is in the hand"},
        {State([](StatusState& s) {
             s.bTakePending = true;  // and already put into a slot
             s.nLastPutDown = 3;
         }),
         "Your piece is on the board"},
        // With the piece in the hand the line says which one R puts down.
        {State([](StatusState& s) {
             s.bHumanActing = s.bHumanMustPutDown = true;
             s.nHandPiece = 26 + 11;
         }),
         "You start: press R to put down the amber 12"},
        {State([](StatusState& s) {
             s.bHumanActing = s.bHumanMustPutDown = true;
             s.nLastPutDown = 1;
             s.nHandPiece = 104;
         }),
         "Press R to put down the joker"},
        {State([](StatusState& s) {
             s.bHumanActing = true;
             s.nLastPutDown = 1;
             s.nHandPiece = 3;
         }),
         "Your turn: put the piece on the board, then press T"},
        {State([](StatusState& s) {
             s.bHumanActing = s.bHumanMustPutDown = s.bTakePending = true;
             s.nLastPutDown = 3;
         }),
         "Lift a piece and press R to put it down"},
        {State([](StatusState& s) { s.nLastPutDown = 0; }), "Computer 1 is playing"},
        {State([](StatusState& s) { s.nLastPutDown = 1; }), "Computer 2 is playing"},
        {State([](StatusState& s) { s.nLastPutDown = 2; }), "Computer 3 is playing"},
        {State([](StatusState& s) { s.nLastPutDown = 3; }), "Computer 3 is playing"},  // its pause runs
        {State([](StatusState& s) {
             s.nWinner = 0;
             s.bHumanActing = true;
         }),
         "You win! F5: new game"},
        {State([](StatusState& s) { s.nWinner = 2; }), "Computer 2 wins. F5: new game"},
        {State([](StatusState& s) {
             s.bStockOut = s.bHumanActing = true;
             s.nLastPutDown = 3;
         }),
         "The stock is empty: nobody wins. F5: new game"},
    };
    for (const auto& c : cases) {
        const StatusText text = MakeStatusText(c.state);
        EXPECT_EQ(text.sLeft, c.szLeft);
        EXPECT_EQ(text.sRight, "Stock: 47");
    }
    EXPECT_EQ(ComputerPlaying(1, 2), 1);  // two players: the one computer throughout
    EXPECT_EQ(ComputerPlaying(0, 2), 1);
    EXPECT_EQ(ComputerPlaying(2, 3), 2);
}

// Whole games at time scale 0, the human playing as the computers do; every frame's status is
// checked against the board and the table it describes.
TEST(StatusLine, FollowsWholeGamesToTheirEnd)
{
    std::set<std::string> seen;
    {
        // At time scale 0 the deal and a computer's turn may pass between two frames: at full time
        // (and the quick pace) they last, so one real round shows them.
        GameDriver realTime(true, 1.0, [](MemorySettingsStore& store) {
            store.PutDword(kSettingsKeyPath, "Pace", static_cast<uint32_t>(Pace::Quick));
        });
        ASSERT_EQ(realTime.App().m_bLoading, 1);
        seen.insert(StatusTexts(realTime).at(0));
        ASSERT_TRUE(realTime.UntilHumanMustPutDown());
        realTime.LiftFrom(0);
        realTime.Tap(R);
        realTime.FramesUntil([&] {
            seen.insert(StatusTexts(realTime).at(0));
            return seen.count("Computer 2 is playing") == 1;
        });
    }
    SetTimeScale(0.0);
    const char* const aszExpected[] = {"Dealing...",
                                       "You start: lift a piece and press R to put it down",
                                       "Your turn: press T to take a piece",
                                       "Lift a piece and press R to put it down",
                                       "Computer 1 is playing",
                                       "Computer 2 is playing"};
    // A computer's turn at time scale 0 lasts a moment that a frame may or may not catch: games go
    // on until every line has been seen.
    const auto SeenAll = [&] {
        return std::all_of(std::begin(aszExpected), std::end(aszExpected),
                           [&](const char* sz) { return seen.count(sz) == 1; });
    };
    bool bSawWin = false;
    bool bSawStockOut = false;
    for (int32_t nClock = 0; nClock < 40 && !(bSawWin && bSawStockOut && SeenAll()); ++nClock) {
        SetClockForTests([nClock] { return (nClock * 37) % 1000; });
        GameDriver game;
        GameApp& app = game.App();
        PlayerBoard& board = game.Board(0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::string sLast;
        bool bLifted = false;
        while (std::chrono::steady_clock::now() < deadline) {
            const int32_t nBefore = app.m_Table.m_nRemaining.Load();
            const std::vector<std::string> texts = StatusTexts(game);
            const int32_t nAfter = app.m_Table.m_nRemaining.Load();  // the threads take meanwhile
            ASSERT_EQ(texts.size(), 2u);
            sLast = texts[0];
            seen.insert(sLast);
            ASSERT_EQ(texts[1].rfind("Stock: ", 0), 0u) << texts[1];
            const int32_t nShown = std::stoi(texts[1].substr(7));
            EXPECT_LE(nShown, nBefore);
            EXPECT_GE(nShown, nAfter);
            if (sLast == "Your turn: press T to take a piece") {
                EXPECT_TRUE(board.IsWaitingForTake());
            }
            if (app.m_nWinner.Load() != -1 || sLast.find("F5") != std::string::npos) {
                break;
            }
            // The taken piece goes onto the board first, so the line shows the board of 15 and
            // then the lifted piece, whenever the human's thread asks for the put-down.
            const int32_t nCount = board.CountPieces();
            if (app.m_Hand.m_nPiece != -1) {
                if (bLifted && board.IsWaitingForPutDown() && nCount == 14) {
                    game.Tap(R);
                    bLifted = false;
                } else if (!bLifted) {
                    game.PutInto(LowestEmpty(board));
                }
            } else if (board.IsWaitingForTake() && app.m_Table.m_nRemaining.Load() > 0) {
                game.Tap(T);
            } else if (board.IsWaitingForPutDown() && nCount == 15) {
                game.Tap(O);
                game.LiftFrom(0);
                bLifted = true;
            }
            std::this_thread::yield();
        }
        // The last frame of the loop may be the one that saw the win (or the human's winning
        // put-down, which the status line shows before the game takes the win in); one more
        // frame has taken it in.
        const std::vector<std::string> texts = StatusTexts(game);
        ASSERT_EQ(texts.size(), 2u);
        const int32_t nWinner = app.m_nWinner.Load();
        if (nWinner == -1) {
            ASSERT_EQ(sLast, "The stock is empty: nobody wins. F5: new game") << "clock " << nClock;
            EXPECT_EQ(texts[0], sLast);
            EXPECT_EQ(app.m_Table.m_nRemaining.Load(), 0);
            bSawStockOut = true;
        } else {
            EXPECT_EQ(texts[0], nWinner == 0 ? std::string("You win! F5: new game")
                                             : "Computer " + std::to_string(nWinner) + " wins. F5: new game");
            bSawWin = true;
        }
    }
    SetClockForTests({});
    EXPECT_TRUE(bSawWin);
    EXPECT_TRUE(bSawStockOut);
    for (const char* szText : aszExpected) {
        EXPECT_EQ(seen.count(szText), 1u) << szText << " among " << ::testing::PrintToString(seen);
    }
}

// The frame whose update puts the human's piece down draws the turn gone on to computer 1: not
// the human still due, not "Dealing..." before anybody had put down, not the computer that put
// down before. The human's pause after a put-down (100 ms at full time) keeps computer 1 from
// playing within that frame.
TEST(StatusLine, TheFrameOfThePutDownShowsTheTurnGoneOn)
{
    GameDriver game;
    const auto PutDownFrame = [&game] {
        SetTimeScale(1.0);
        game.Input().Press(R);
        const std::string sText = StatusTexts(game).at(0);
        game.Input().Release(R);
        SetTimeScale(0.0);
        return sText;
    };
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.LiftFrom(0);
    EXPECT_EQ(PutDownFrame(), "Computer 1 is playing") << "the opening put-down";
    ASSERT_TRUE(game.UntilHumanMayTake());  // computer 3 put down last
    game.Tap(T);
    ASSERT_TRUE(game.UntilHumanMustPutDown());  // the taken piece is in the hand
    EXPECT_EQ(PutDownFrame(), "Computer 1 is playing") << "a put-down after the computers'";
}

// At the quick pace the human's pause after the take is 250 ms, and the status says so meanwhile.
TEST(StatusLine, ThePieceIsInTheHandDuringThePauseAfterTheTake)
{
    GameDriver game(true, 0.0, [](MemorySettingsStore& store) {
        store.PutDword(kSettingsKeyPath, "Pace", static_cast<uint32_t>(Pace::Quick));
    });
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    game.LiftFrom(0);
    game.Tap(R);
    ASSERT_TRUE(game.UntilHumanMayTake());
    EXPECT_EQ(StatusTexts(game)[0], "Your turn: press T to take a piece");
    SetTimeScale(1.0);
    const auto start = std::chrono::steady_clock::now();
    game.Tap(T);
    EXPECT_EQ(StatusTexts(game)[0], "Your piece is in the hand");
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_GE(elapsed, std::chrono::milliseconds(240));
    EXPECT_LT(elapsed, std::chrono::milliseconds(950));  // not the normal 1000 ms
    // The taken piece is still in the hand: R puts it down as it is.
    EXPECT_EQ(StatusTexts(game)[0], "Press R to put down the " + PieceWords(game.App().m_Hand.m_nPiece));
    game.PutInto(LowestEmpty(game.Board(0)));
    EXPECT_EQ(StatusTexts(game)[0], "Lift a piece and press R to put it down");
    SetTimeScale(0.0);
}

TEST(StatusLine, NotDrawnWithTheHelpPageOrWhenSwitchedOff)
{
    GameDriver game;
    EXPECT_EQ(StatusTexts(game).size(), 2u);
    game.Tap(Escape);
    game.Tap(Down);
    game.Tap(Down);
    game.Tap(Enter);  // Help
    ASSERT_EQ(game.App().m_bHelp, 1);
    EXPECT_TRUE(StatusTexts(game).empty());
    game.Tap(Escape);
    EXPECT_EQ(StatusTexts(game).size(), 2u);
    game.App().SetPreference(kPreferStatus, 0);
    EXPECT_TRUE(StatusTexts(game).empty());
    EXPECT_EQ(game.Device().Count(DeviceCall::FontFillRect), 0u);  // nor its panel
}
