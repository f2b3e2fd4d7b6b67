#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/Clock.h"
#include "core/GameSleep.h"
#include "game/GameCapture.h"
#include "game/SavedGame.h"
#include "game/TurnThreads.h"
#include "tests/game/GameHarness.h"

namespace {
using Clock = std::chrono::steady_clock;

class SavedGameTest : public TurnSequenceTest {};

CaptureInput InputOf(GameHarness& game)
{
    CaptureInput input;
    input.pTable = game.m_pTable.get();
    input.pBoards = game.m_aBoards.data();
    input.nPlayers = game.m_nPlayers;
    input.nHand = game.m_Driver.m_nHand;
    return input;
}

// The quiet points a game can be saved at, and where each is caught in a harness game.
// AfterHumanPutDown is the instant between R and the human's thread handing the turn on: the
// put-down lies in its row while the board's flags still ask for it.
enum class Point { OpeningPutDown, AfterHumanPutDown, Take, PutDownWithHand, PutDownFromBoard, Computer };

const char* PointName(Point point)
{
    switch (point) {
        case Point::OpeningPutDown:
            return "opening put-down";
        case Point::AfterHumanPutDown:
            return "after the human's put-down";
        case Point::Take:
            return "take";
        case Point::PutDownWithHand:
            return "put-down with the hand's piece";
        case Point::PutDownFromBoard:
            return "put-down from the board";
        case Point::Computer:
            return "computer";
    }
    return "";
}

// Plays a seeded game until the point comes round after the human's second put-down and captures
// it there; nullopt when the game ended first.
std::optional<SavedGame> PlayToPoint(GameHarness& game, Point point, int32_t nComputer = 1)
{
    std::optional<SavedGame> captured;
    std::mutex mutex;
    PlayerBoard& human = game.m_aBoards[0];
    auto rounds = [&] { return game.m_pTable->m_PutDowns.Ids(0).size(); };
    if (point == Point::Computer) {
        // On the computer's own thread, as its turn begins: every other player waits.
        SetTurnObserver([&](int32_t nPlayer) {
            std::lock_guard<std::mutex> lock(mutex);
            SavedGame saved;
            if (!captured && nPlayer == nComputer && rounds() >= 2 &&
                CaptureQuietPoint(InputOf(game), &saved)) {
                captured = saved;
            }
        });
    }
    game.SetUp();
    game.StartThreads();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < deadline && game.Winner() < 0) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (captured) {
                break;
            }
        }
        SavedGame saved;
        // Before the first put-down only: once the driver has put down, the flags still ask for it
        // until the human's thread wakes, and a capture then rightly records the next player's turn.
        const bool bOpening = point == Point::OpeningPutDown && rounds() == 0 && human.IsWaitingForPutDown();
        if (point == Point::AfterHumanPutDown && rounds() == 0 && human.IsWaitingForPutDown()) {
            // Stopped, the human's thread never wakes from R: the window stays open for the capture.
            StopAllPlayerThreads();
            game.m_Driver.Step();
            const bool bCaptured = CaptureQuietPoint(InputOf(game), &saved);
            return bCaptured ? std::optional<SavedGame>(saved) : std::nullopt;
        }
        // Waiting for the take with an empty hand: once the driver has taken, the flags still say
        // "take" until the human's thread wakes, and a capture then rightly records the put-down.
        const bool bTake =
            point == Point::Take && rounds() >= 2 && human.IsWaitingForTake() && game.m_Driver.m_nHand == -1;
        const bool bWithHand = point == Point::PutDownWithHand && rounds() >= 2 &&
                               human.IsWaitingForPutDown() && game.m_Driver.m_nHand != -1;
        if ((bOpening || bTake || bWithHand) && CaptureQuietPoint(InputOf(game), &saved)) {
            return saved;
        }
        if (point == Point::PutDownFromBoard && rounds() >= 2 && human.IsWaitingForPutDown() &&
            game.m_Driver.m_nHand != -1) {
            // The taken piece goes onto the board first, as a player may do before lifting one.
            std::lock_guard<std::recursive_mutex> lock(human.GetMutex());
            for (int32_t s = 0; s < kSlotCount; ++s) {
                if (human.GetSlot(s) == kNoPiece) {
                    human.SetSlot(s, game.m_Driver.m_nHand);
                    break;
                }
            }
            game.m_Driver.m_nHand = -1;
            if (CaptureQuietPoint(InputOf(game), &saved)) {
                return saved;
            }
        }
        if (game.m_pTable->m_nRemaining == 0) {
            break;
        }
        game.m_Driver.Step();
        std::this_thread::yield();
    }
    StopAllPlayerThreads();
    SetTurnObserver(nullptr);
    return captured;
}

// A saved game of each point for nPlayers; seeds are tried until one reaches the point.
SavedGame SavedAt(Point point, int32_t nPlayers, int32_t nComputer = 1)
{
    for (int32_t nSeed = 0; nSeed < 20; ++nSeed) {
        int32_t nTick = nSeed * 131 + nPlayers;
        SetClockForTests([&nTick] { return (nTick += 7) % 1000; });
        GameHarness game(nPlayers);
        std::optional<SavedGame> saved = PlayToPoint(game, point, nComputer);
        SetClockForTests(nullptr);
        if (saved) {
            return *saved;
        }
    }
    ADD_FAILURE() << "no game reached the " << PointName(point) << " point";
    return {};
}

TEST_F(SavedGameTest, EveryQuietPointSurvivesTheTextFormWhole)
{
    struct Case {
        Point point;
        int32_t nPlayers;
        SavedStep step;
        int32_t nTurn;
    };
    const Case aCases[] = {
        {Point::OpeningPutDown, 2, SavedStep::HumanPutDown, 0},
        {Point::AfterHumanPutDown, 3, SavedStep::Computer, 1},
        {Point::Take, 3, SavedStep::HumanTake, 0},
        {Point::PutDownWithHand, 4, SavedStep::HumanPutDown, 0},
        {Point::PutDownFromBoard, 3, SavedStep::HumanPutDown, 0},
        {Point::Computer, 4, SavedStep::Computer, 2},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(PointName(c.point));
        const SavedGame saved = SavedAt(c.point, c.nPlayers, c.nTurn == 0 ? 1 : c.nTurn);
        EXPECT_EQ(saved.m_nPlayers, c.nPlayers);
        EXPECT_EQ(saved.m_Step, c.step);
        EXPECT_EQ(saved.m_nTurn, c.nTurn);
        EXPECT_EQ(saved.m_nHand != kNoPiece, c.point == Point::PutDownWithHand);
        const std::string sText = FormatSavedGame(saved);
        EXPECT_EQ(sText.rfind("Dorim saved game 1\n", 0), 0u) << sText;
        SavedGame parsed;
        std::string sWhy;
        ASSERT_TRUE(ParseSavedGame(sText, &parsed, &sWhy)) << sWhy << "\n" << sText;
        EXPECT_EQ(parsed, saved);
    }
}

TEST_F(SavedGameTest, NoCaptureWhileAPlayerIsHalfWayThroughAMove)
{
    // Seeded deals, the first that reaches the human's take after two rounds (a deal can also
    // end in an early win).
    for (int32_t nSeed = 0; nSeed < 20; ++nSeed) {
        int32_t nTick = nSeed * 131 + 3;
        SetClockForTests([&nTick] { return (nTick += 7) % 1000; });
        GameHarness game(3);
        game.SetUp();
        SavedGame saved;
        // Dealt but not yet handed out: the boards are empty and the extra slot still holds its piece.
        EXPECT_FALSE(CaptureQuietPoint(InputOf(game), &saved));
        if (!PlayToPoint(game, Point::Take)) {  // stops the threads at the human's take
            continue;
        }
        // T pressed: the piece is in the hand and the thread has not yet asked for the put-down.
        game.m_Driver.m_nHand = game.m_pTable->TakeNext();
        CaptureInput input = InputOf(game);
        EXPECT_FALSE(CaptureQuietPoint(input, &saved));
        input.bTakePending = true;
        EXPECT_FALSE(CaptureQuietPoint(input, &saved));
        return;
    }
    ADD_FAILURE() << "no deal reached the human's take";
}

// Text edits of a valid save, each of which must be refused with its reason.
TEST_F(SavedGameTest, MalformedTextsAreRefusedWithTheirReason)
{
    const std::string sGood = FormatSavedGame(SavedAt(Point::Take, 3));
    auto replaceLine = [&](const std::string& sKey, const std::string& sLine) {
        std::string sText = sGood;
        const size_t nAt = sText.find("\n" + sKey + ":") + 1;
        sText.replace(nAt, sText.find('\n', nAt) - nAt, sLine);
        return sText;
    };
    struct Case {
        const char* szName;
        std::string sText;
        const char* szWhy;
    };
    const Case aCases[] = {
        {"empty file", "", "not a saved game"},
        {"another program's file", "[Settings]\nplayers=3\n", "not a saved game"},
        {"a later version", "Dorim saved game 2" + sGood.substr(sGood.find('\n')), "version 2, not 1"},
        {"cut short", sGood.substr(0, sGood.size() / 2), "truncated"},
        {"without its end line", sGood.substr(0, sGood.rfind("end")), "truncated"},
        {"a line without a key", replaceLine("pace", "pace 0"), "without a key"},
        {"a key twice", replaceLine("pace", "players: 3"), "given twice"},
        {"an unknown key", replaceLine("pace", "speed: 0"), "no \"pace\" line"},
        {"a word for a number", replaceLine("players", "players: three"), "whole numbers"},
        {"two numbers for one", replaceLine("turn", "turn: 0 1"), "needs one number"},
        {"a short stock", replaceLine("stock", "stock: 1 2 3"), "3 entries, not 106"},
        {"a short board", replaceLine("board 1", "board 1: -1 -1"), "2 entries, not 40"},
        {"an unknown step", replaceLine("step", "step: later"), "unknown step"},
        {"five players", replaceLine("players", "players: 5"), "5 players"},
        {"an unknown level", replaceLine("computers", "computers: Grand"), "unknown computers \"Grand\""},
        {"hints below zero", replaceLine("hints", "hints: -1"), "hints -1 is out of range"},
        {"a game number below zero", replaceLine("game", "game: -3"), "game -3 is out of range"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        SavedGame parsed;
        std::string sWhy;
        EXPECT_FALSE(ParseSavedGame(c.sText, &parsed, &sWhy));
        EXPECT_NE(sWhy.find(c.szWhy), std::string::npos) << sWhy;
    }
    std::string sWhy;
    SavedGame parsed;
    EXPECT_FALSE(ParseSavedGame(sGood + "extra: 1\n", &parsed, &sWhy)) << "a line after the end";
    EXPECT_NE(sWhy.find("truncated"), std::string::npos) << sWhy;
    EXPECT_TRUE(ParseSavedGame(sGood, &parsed, &sWhy)) << sWhy;
}

// The computers' level, the hint count and the game's number came later; a file of an earlier
// build has none of these lines and reads as a Classic game without hints or number.
TEST_F(SavedGameTest, TheComputersTheHintsAndTheGameNumberAreKeptAndMayBeMissing)
{
    SavedGame saved = SavedAt(Point::Take, 3);
    saved.m_Computers = ComputerLevel::Strong;
    saved.m_nHints = 2;
    saved.m_nGame = 7;
    const std::string sText = FormatSavedGame(saved);
    EXPECT_NE(sText.find("\ncomputers: Strong\nhints: 2\ngame: 7\n"), std::string::npos) << sText;
    SavedGame parsed;
    std::string sWhy;
    ASSERT_TRUE(ParseSavedGame(sText, &parsed, &sWhy)) << sWhy;
    EXPECT_EQ(parsed, saved);

    std::string sEarlier = sText;
    for (const char* szLine : {"computers: Strong\n", "hints: 2\n", "game: 7\n"}) {
        sEarlier.erase(sEarlier.find(szLine), std::string(szLine).size());
    }
    ASSERT_TRUE(ParseSavedGame(sEarlier, &parsed, &sWhy)) << sWhy;
    EXPECT_EQ(parsed.m_Computers, ComputerLevel::Classic);
    EXPECT_EQ(parsed.m_nHints, 0);
    EXPECT_EQ(parsed.m_nGame, 0);
    saved.m_Computers = ComputerLevel::Classic;
    saved.m_nHints = 0;
    saved.m_nGame = 0;
    EXPECT_EQ(parsed, saved);
}

int32_t FirstEmpty(const std::array<int32_t, kSavedSlots>& anSlots)
{
    for (int32_t s = 0; s < kSavedSlots; ++s) {
        if (anSlots[static_cast<size_t>(s)] == kNoPiece) {
            return s;
        }
    }
    return -1;
}

int32_t FirstHeld(const std::array<int32_t, kSavedSlots>& anSlots)
{
    for (int32_t s = 0; s < kSavedSlots; ++s) {
        if (anSlots[static_cast<size_t>(s)] != kNoPiece) {
            return s;
        }
    }
    return -1;
}

// Well-formed texts of games that cannot be: each edit of a valid game is refused with its reason.
TEST_F(SavedGameTest, ImpossibleGamesAreRefusedWithTheirReason)
{
    const SavedGame good = SavedAt(Point::Take, 3);
    ASSERT_EQ(good.m_Step, SavedStep::HumanTake);
    ASSERT_GE(good.m_aRows[1].size(), 2u);
    struct Case {
        const char* szName;
        std::function<void(SavedGame&)> fnEdit;
        const char* szWhy;
    };
    auto board = [](SavedGame & g, int32_t p) -> auto&
    {
        return g.m_aBoards[static_cast<size_t>(p)];
    };
    const Case aCases[] = {
        {"a piece twice",
         [&](SavedGame& g) { board(g, 1)[FirstEmpty(board(g, 1))] = board(g, 0)[FirstHeld(board(g, 0))]; },
         "twice"},
        {"an id past 105", [&](SavedGame& g) { board(g, 2)[FirstEmpty(board(g, 2))] = 106; }, "out of range"},
        {"an id below -1", [&](SavedGame& g) { g.m_nHand = -2; }, "out of range"},
        {"a piece missing", [&](SavedGame& g) { g.m_aRows[1].pop_back(); }, "105 pieces"},
        {"a put-down back on a board",
         [&](SavedGame& g) {
             board(g, 1)[FirstEmpty(board(g, 1))] = g.m_aRows[1].back();
             g.m_aRows[1].pop_back();
         },
         "player 1 holds 15"},
        {"remaining off by one", [](SavedGame& g) { --g.m_nRemaining; }, "in take order"},
        {"the next take on an empty entry", [](SavedGame& g) { g.m_nNextTake = (g.m_nNextTake + 104) % 105; },
         "in take order"},
        {"the next take past the stock", [](SavedGame& g) { g.m_nNextTake = 105; }, "next-take 105"},
        {"a deal start between stacks", [](SavedGame& g) { g.m_nDealStart = 8; }, "deal-start 8"},
        {"a piece in the extra slot",
         [](SavedGame& g) {
             g.m_anOrder[kPieceCount - 1] = g.m_aRows[2].back();
             g.m_aRows[2].pop_back();
         },
         "extra slot"},
        {"the human's step on a computer's turn", [](SavedGame& g) { g.m_nTurn = 1; }, "cannot be player 1"},
        {"a computer's turn the rows deny",
         [](SavedGame& g) {
             g.m_Step = SavedStep::Computer;
             g.m_nTurn = 2;
         },
         "rows say"},
        {"the human holding 14 at the put-down", [](SavedGame& g) { g.m_Step = SavedStep::HumanPutDown; },
         "player 0 holds 14 pieces, not 15"},
        {"a board too few", [](SavedGame& g) { g.m_nPlayers = 4; }, "4 players with 3 boards"},
        {"rows of a player who does not play", [](SavedGame& g) { g.m_aRows[3] = {g.m_aRows[2].back()}; },
         "does not play"},
        {"a pace out of range", [](SavedGame& g) { g.m_nPace = -1; }, "pace -1"},
        {"a pace that is none of the game's", [](SavedGame& g) { g.m_nPace = 3; }, "pace 3"},
        {"more hints than steps", [](SavedGame& g) { g.m_nHints = MostHints(g) + 1; }, "hints"},
        {"hints at the 32-bit limit", [](SavedGame& g) { g.m_nHints = 2147483647; }, "hints 2147483647"},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(c.szName);
        SavedGame bad = good;
        c.fnEdit(bad);
        std::string sWhy;
        EXPECT_FALSE(CheckSavedGame(bad, &sWhy));
        EXPECT_NE(sWhy.find(c.szWhy), std::string::npos) << sWhy;
        // The parser applies the same checks to the text of such a game.
        SavedGame parsed;
        std::string sParseWhy;
        // (The text holds rows only for the players who play.)
        if (bad.m_nPlayers == good.m_nPlayers && bad.m_aRows[3].empty()) {
            EXPECT_FALSE(ParseSavedGame(FormatSavedGame(bad), &parsed, &sParseWhy));
            EXPECT_EQ(sParseWhy, sWhy);
        }
    }
}

// One hint a step: at the take after r put-downs the human has had 2r steps (the opening
// put-down, then a take and a put-down a round); at a put-down one more; on a computer's turn one
// fewer, the take still to come.
TEST_F(SavedGameTest, AGameHoldsAtMostAHintForEachOfTheHumansSteps)
{
    const SavedGame take = SavedAt(Point::Take, 3);
    const int32_t nPutDowns = static_cast<int32_t>(take.m_aRows[0].size());
    ASSERT_GE(nPutDowns, 1);
    EXPECT_EQ(MostHints(take), 2 * nPutDowns);
    SavedGame most = take;
    most.m_nHints = MostHints(take);
    std::string sWhy;
    EXPECT_TRUE(CheckSavedGame(most, &sWhy)) << sWhy;
    const SavedGame putDown = SavedAt(Point::PutDownFromBoard, 3);
    EXPECT_EQ(MostHints(putDown), 2 * static_cast<int32_t>(putDown.m_aRows[0].size()) + 1);
    const SavedGame computer = SavedAt(Point::Computer, 3, 2);
    EXPECT_EQ(MostHints(computer), 2 * static_cast<int32_t>(computer.m_aRows[0].size()) - 1);
}

TEST_F(SavedGameTest, RowsNameWhoseTurnItIs)
{
    struct Case {
        std::vector<size_t> anCounts;
        int32_t nTurn;
    };
    const Case aCases[] = {
        {{0, 0, 0}, 0},    {{3, 3, 3, 3}, 0}, {{3, 2, 2}, 1},
        {{3, 3, 2, 2}, 2}, {{3, 3, 3, 2}, 3}, {{3, 2, 3}, -1},  // player 2 played before player 1
        {{3, 1, 1}, -1},                                        // two turns behind
        {{2, 3}, -1},                                           // ahead of the human, who always plays first
    };
    for (const Case& c : aCases) {
        SavedGame game;
        game.m_nPlayers = static_cast<int32_t>(c.anCounts.size());
        for (size_t p = 0; p < c.anCounts.size(); ++p) {
            game.m_aRows[p].assign(c.anCounts[p], 7);
        }
        EXPECT_EQ(TurnFromRows(game), c.nTurn) << ::testing::PrintToString(c.anCounts);
    }
}

// A saved game laid out on a fresh table and fresh boards plays on from its step to the end,
// every piece in one place at every quiet point.
TEST_F(SavedGameTest, RestoredGamesPlayOnFromEveryStepToTheEnd)
{
    struct Case {
        Point point;
        int32_t nPlayers;
        int32_t nComputer;
    };
    const Case aCases[] = {
        {Point::OpeningPutDown, 3, 1},  {Point::AfterHumanPutDown, 2, 1}, {Point::Take, 2, 1},
        {Point::PutDownWithHand, 3, 1}, {Point::PutDownFromBoard, 4, 1},  {Point::Computer, 2, 1},
        {Point::Computer, 3, 2},        {Point::Computer, 4, 3},
    };
    for (const Case& c : aCases) {
        SCOPED_TRACE(std::string(PointName(c.point)) + ", " + std::to_string(c.nPlayers) + " players");
        const SavedGame saved = SavedAt(c.point, c.nPlayers, c.nComputer);
        ASSERT_EQ(saved.m_nPlayers, c.nPlayers);
        std::vector<int32_t> anTurns;
        std::mutex mutex;
        SetTurnObserver([&](int32_t nPlayer) {
            std::lock_guard<std::mutex> lock(mutex);
            anTurns.push_back(nPlayer);
        });
        GameHarness game(c.nPlayers);
        SetPlayerCount(c.nPlayers);
        RestoreSavedGame(saved, *game.m_pTable, game.m_aBoards.data());
        const int32_t nHumanHeld = saved.m_Step == SavedStep::HumanPutDown ? 15 : 14;
        EXPECT_EQ(game.m_aBoards[0].CountPieces(), nHumanHeld) << "the hand's piece is back on the board";
        game.StartThreads();
        const GameHarness::Outcome outcome = game.Play();
        StopAllPlayerThreads();
        SetTurnObserver(nullptr);
        EXPECT_NE(outcome, GameHarness::Outcome::Timeout);
        EXPECT_GT(game.m_nQuietChecks, 0);
        // The turns go on from the saved one, in player order.
        std::lock_guard<std::mutex> lock(mutex);
        const int32_t nFirst = saved.m_Step == SavedStep::HumanPutDown ? 1 : saved.m_nTurn;
        for (size_t i = 0; i < anTurns.size(); ++i) {
            ASSERT_EQ(anTurns[i], (nFirst + static_cast<int32_t>(i)) % c.nPlayers) << "turn " << i;
        }
    }
}
}  // namespace
