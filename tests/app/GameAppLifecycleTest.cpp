#include <gtest/gtest.h>

#include "game/GameCapture.h"
#include "tests/app/GameDriver.h"
#include "view/CameraFlights.h"

namespace {
using namespace ScanCode;

enum class State { Dealing, ComputerActing, HumanDue, Flight };
enum class Action { NewGame, NewGameKey, ChangeDevice, Exit };

const char* Name(State state)
{
    switch (state) {
        case State::Dealing:
            return "Dealing";
        case State::ComputerActing:
            return "ComputerActing";
        case State::HumanDue:
            return "HumanDue";
        default:
            return "Flight";
    }
}
const char* Name(Action action)
{
    switch (action) {
        case Action::NewGame:
            return "NewGame";
        case Action::NewGameKey:
            return "NewGameKey";
        case Action::ChangeDevice:
            return "ChangeDevice";
        default:
            return "Exit";
    }
}

// Brings the game into a state in which worker threads are busy, at real time from then on.
void Reach(GameDriver& game, State state)
{
    switch (state) {
        case State::Dealing:
            game.Frame();  // created at real time: the opening animation takes seconds
            ASSERT_EQ(game.App().m_bLoading, 1);
            break;
        case State::ComputerActing: {
            ASSERT_TRUE(game.UntilHumanMustPutDown());
            game.LiftFrom(0);
            SetTimeScale(1.0);
            game.Tap(R);
            // The human's thread passes the turn after 100 ms; player 1 then takes, orders, puts down
            // and pauses 100 ms before its win test: 150 ms from now it is in the middle of its turn.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
            game.FramesUntil([&] { return std::chrono::steady_clock::now() >= until; });
            ASSERT_EQ(game.Board(0).m_bActing.Load(), 0);
            break;
        }
        case State::HumanDue:
            ASSERT_TRUE(game.UntilHumanMustPutDown());
            SetTimeScale(1.0);
            break;
        case State::Flight:
            game.Input().Press(C);
            game.Input().Move(0, -3000);  // eye straight above: far from home
            game.Frame();
            game.Input().Release(C);
            SetTimeScale(1.0);
            game.Tap(M);
            ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_bCameraFlight.Load() == 1; },
                                         std::chrono::seconds(5)));
            break;
    }
}

void ExpectNoWorkerLeft(GameApp& app)
{
    EXPECT_FALSE(GetDealThread().IsStarted());
    for (int32_t i = 0; i < g_nPlayers; ++i) {
        EXPECT_FALSE(GetPlayerThread(i).IsStarted()) << i;
    }
    EXPECT_EQ(app.GetFlights().GetCount(), 0u);
    EXPECT_EQ(app.m_bCameraFlight.Load(), 0);
}

class GameAppLifecycle : public ::testing::TestWithParam<std::tuple<State, Action>> {};
}  // namespace

TEST_P(GameAppLifecycle, ReplacingOrLeavingABusyGameIsClean)
{
    const auto [state, action] = GetParam();
    auto pGame = std::make_unique<GameDriver>(true, state == State::Dealing ? 1.0 : 0.0);
    GameDriver& game = *pGame;
    Reach(game, state);
    if (HasFatalFailure()) {
        return;
    }
    GameApp& app = game.App();
    // A game in progress is replaced only once the player agrees to abandon it.
    const bool bInProgress = app.IsGameInProgress();
    auto agreeIfInProgress = [&] {
        EXPECT_EQ(app.IsShown(app.m_AbandonQuestion), bInProgress);
        if (bInProgress) {
            game.Tap(Enter);
        }
    };
    switch (action) {
        case Action::NewGame:
            game.Tap(Escape);
            game.Tap(Enter);
            agreeIfInProgress();
            EXPECT_EQ(app.m_bLoading, 1);
            EXPECT_EQ(app.m_nWinner.Load(), -1);
            EXPECT_EQ(app.m_Hand.m_nPiece, -1);
            break;
        case Action::NewGameKey:
            game.Tap(F5);
            agreeIfInProgress();
            EXPECT_EQ(app.m_bLoading, 1);
            EXPECT_EQ(app.m_nWinner.Load(), -1);
            EXPECT_EQ(app.m_Hand.m_nPiece, -1);
            EXPECT_EQ(app.m_nPlayers, 3);
            break;
        case Action::ChangeDevice: {
            // A game in progress has reached a quiet point: the human is due, or a computer is
            // between two moves.
            SavedGame before;
            ASSERT_TRUE(!bInProgress ||
                        game.FramesUntil([&] { return CaptureQuietPoint(app.CurrentGame(), &before); }));
            ASSERT_TRUE(Succeeded(game.Platform().ChangeDevice(app)));
            EXPECT_EQ(app.m_nPlayers, 3);
            EXPECT_EQ(app.m_Hand.m_nPiece, -1);
            EXPECT_EQ(app.m_Hand.GetPosition(), (Vector3{0.0f, 105.0f, -57.0f}));
            if (!bInProgress) {
                EXPECT_EQ(app.m_bLoading, 1);  // only a deal was under way: it starts again
                break;
            }
            // The game goes on: as it stood when it was at a quiet point, else from its last one.
            EXPECT_EQ(app.m_bLoading, 0);
            ASSERT_TRUE(game.FramesUntil([&] { return game.Board(0).GetTurnFlags().nActing != 0; }))
                << "the human's turn never came again";
            SavedGame after;
            EXPECT_TRUE(CaptureQuietPoint(app.CurrentGame(), &after));
            if (before.m_Step != SavedStep::Computer) {
                EXPECT_TRUE(after == before);  // nothing moves while the human is due
            }
            pGame.reset();
            return;
        }
        case Action::Exit:
            game.Platform().CloseWindow(app);
            ExpectNoWorkerLeft(app);
            pGame.reset();  // nothing may run after the game is gone
            return;
    }
    // The replacing game plays on from its deal to the human's opening put-down.
    SetTimeScale(0.0);
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    EXPECT_EQ(game.Board(0).CountPieces(), 15);
    for (int32_t i = 1; i < app.m_nPlayers; ++i) {
        EXPECT_EQ(game.Board(i).CountPieces(), 14);
    }
    EXPECT_EQ(app.m_Table.m_nRemaining.Load(), 105 - 14 * app.m_nPlayers);
    pGame.reset();
}

INSTANTIATE_TEST_SUITE_P(AllStates, GameAppLifecycle,
                         ::testing::Combine(::testing::Values(State::Dealing, State::ComputerActing,
                                                              State::HumanDue, State::Flight),
                                            ::testing::Values(Action::NewGame, Action::NewGameKey,
                                                              Action::ChangeDevice, Action::Exit)),
                         [](const auto& info) {
                             return std::string(Name(std::get<0>(info.param))) + "_" +
                                    Name(std::get<1>(info.param));
                         });

TEST(GameAppLifecycleReset, AWindowResizeKeepsTheGame)
{
    GameDriver game;
    ASSERT_TRUE(game.UntilHumanMustPutDown());
    GameApp& app = game.App();
    std::array<int32_t, kSlotCount> before{};
    for (int32_t s = 0; s < kSlotCount; ++s) {
        before[static_cast<size_t>(s)] = game.Board(0).GetSlot(s);
    }
    const Vector3 vHand = app.m_Hand.GetPosition();
    const PlayerBoard* pBoards = app.m_pBoards.get();
    ASSERT_TRUE(Succeeded(game.Platform().ResetDevice(app, 640, 480)));
    EXPECT_EQ(app.m_pBoards.get(), pBoards);
    for (int32_t s = 0; s < kSlotCount; ++s) {
        EXPECT_EQ(game.Board(0).GetSlot(s), before[static_cast<size_t>(s)]);
    }
    EXPECT_EQ(app.m_Hand.GetPosition(), vHand);
    EXPECT_TRUE(app.m_pFont);
    EXPECT_TRUE(game.Board(0).IsWaitingForPutDown());
}

TEST(GameAppLifecycleReset, NewGameDuringTheWinnerFlightLeavesTheEyeThere)
{
    GameDriver game;
    GameApp& app = game.App();
    SetTimeScale(1.0);
    app.m_pBoards[2].m_bWon = 1;  // as player 2's thread reports a win
    game.Frame();
    ASSERT_EQ(app.m_nWinner.Load(), 2);
    ASSERT_TRUE(game.FramesUntil([&] { return app.m_bCameraFlight.Load() == 1; }, std::chrono::seconds(5)));
    game.Tap(Escape);
    game.Tap(Enter);  // New Game: its flight home finds the winner flight running and returns
    EXPECT_EQ(app.m_nWinner.Load(), -1);
    SetTimeScale(0.0);
    ASSERT_TRUE(game.FramesUntil([&] { return app.GetFlights().AllFinished(); }));
    std::lock_guard<std::mutex> lock(app.GetCameraMutex());
    EXPECT_LE(Length(FlightTarget(2) - app.m_Camera.GetEye()), 1.0f);
}
