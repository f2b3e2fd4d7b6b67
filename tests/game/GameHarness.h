#pragma once
// A whole game without a window: a table of bare pieces, boards built as the application builds
// them, the dealing run on the test thread, the turn threads started as the frame update starts them.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "core/GameSleep.h"
#include "game/GameTable.h"
#include "game/PlayerBoard.h"
#include "game/TurnThreads.h"
#include "platform/null/RecordingDevice.h"
#include "tests/game/HumanDriver.h"

// The fixture of tests that run the real turn sequence: every pause at time scale 0, and the turn
// observer, the clock and the time scale put back afterwards.
class TurnSequenceTest : public ::testing::Test {
protected:
    TurnSequenceTest() { SetTimeScale(0.0); }
    ~TurnSequenceTest() override
    {
        SetTurnObserver(nullptr);
        SetClockForTests(nullptr);
        SetTimeScale(1.0);
    }
};

// A table of 106 pieces with ids and no meshes, installed as g_pTable for the fixture's life.
std::unique_ptr<GameTable> MakeBareTable();

// Makes nId the turned-up piece of a prepared stock; the piece it displaces takes its stack place.
void ForceTurnedUp(GameTable& table, int32_t nId);

class GameHarness {
public:
    explicit GameHarness(int32_t nPlayers);
    ~GameHarness();  // stops every thread before the boards and the table go

    // Shuffles and lays out the stock, makes the boards and thread list, and runs the opening
    // animation to its end. nTurnedUp >= 0 forces the turned-up piece.
    void SetUp(int32_t nTurnedUp = -1);
    void StartThreads();

    enum class Outcome { Won, Stalled, Timeout };
    // Drives the human until a board wins or the stock is exhausted, checking every quiet point.
    Outcome Play(std::chrono::seconds timeout = std::chrono::seconds(20));
    int32_t Winner() const;

    // Each id in at most one place, an id gone stays gone, and the counts fit the turn's state.
    void CheckPieces(int32_t nHumanPieces);

    int32_t m_nPlayers;
    RecordingDevice m_Device;
    std::unique_ptr<GameTable> m_pTable;
    std::vector<PlayerBoard> m_aBoards;
    HumanDriver m_Driver;
    std::array<bool, kPieceCount> m_abGone{};
    int32_t m_nQuietChecks = 0;
};
