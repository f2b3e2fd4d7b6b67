/*
 * Checks that a game survives being closed, by running drivers whose settings folder is a
 * temporary one and reading the save file between steps. Creating the window and device is the
 * moment a save is picked up, so the folder must be set, and any prepared file written, before
 * that. The saved state is then compared with the resumed game's boards, stock and put-downs, and
 * the statistics show how each game was counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Clock.h"
#include "game/SavedGame.h"
#include "tests/app/GameDriver.h"
#include "tests/app/HumanPlayer.h"
#include "tests/support/TempFiles.h"

namespace {
using namespace ScanCode;
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

// A game whose settings folder is a test's own.
std::unique_ptr<GameDriver> StartIn(const TempFiles& folder)
{
    // Passing false leaves the window and device unmade, which gives time to set the folder before
    // the game looks there for a save.
    auto pGame = std::make_unique<GameDriver>(false);
    std::string sFolder = folder.Path("");
    sFolder.pop_back();  // no trailing slash, as the settings store gives it
    pGame->Platform().Settings().SetFolder(sFolder);
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(Succeeded(pGame->Platform().CreateWindowAndDevice(pGame->App())));
    return pGame;
}

bool ReadSave(const TempFiles& folder, SavedGame* pGame)
{
    std::ifstream in(folder.Path("saved-game.txt"));
    std::stringstream text;
    text << in.rdbuf();
    std::string sWhy;
    const bool bOk = ParseSavedGame(text.str(), pGame, &sWhy);
    // A file that cannot be opened leaves the stream failed, so a missing save gives false without
    // failing the test. A file that opens but does not parse fails it and shows the reason.
    EXPECT_TRUE(bOk || !in) << sWhy;
    return bOk;
}

uint32_t StoredCount(GameDriver& game, const std::string& sName)
{
    // A count that was never stored reads as 0, the same as a stored zero.
    return game.Platform().Settings().FindDword(kStatisticsKey, sName).value_or(0u);
}

// The opening put-down as a player makes it: order, lift the highest piece, R.
void OpeningPutDown(GameDriver& game)
{
    game.Tap(O);
    game.LiftFrom(HighestOccupied(game.Board(0)));
    game.Tap(R);
}

class GameAppResume : public ::testing::Test {
protected:
    // The destructor also runs when an ASSERT leaves the test early, so a clock set here does not
    // reach the next test.
    ~GameAppResume() override { SetClockForTests({}); }
    TempFiles m_Folder;
};

TEST_F(GameAppResume, ASavedGameResumesAtItsStepWithoutADealAndPlaysToItsEnd)
{
    for (int32_t nPlayers : {2, 3, 4}) {
        SCOPED_TRACE(nPlayers);
        SetClockForTests([nPlayers] { return 300 + 17 * nPlayers; });
        SavedGame saved;
        {
            auto pGame = StartIn(m_Folder);
            // A game starts with three players, so the number is set directly and the deal begun
            // again with it.
            pGame->App().m_nPlayers = nPlayers;
            pGame->App().NewGame();  // during the first deal: nothing is abandoned
            ASSERT_TRUE(pGame->UntilHumanMustPutDown());
            // One more frame passes before the file is read, so that the step just reached can be
            // saved.
            pGame->Frame();
            ASSERT_TRUE(ReadSave(m_Folder, &saved));
            EXPECT_EQ(saved.m_Step, SavedStep::HumanPutDown);
            EXPECT_EQ(saved.m_nPlayers, nPlayers);
            OpeningPutDown(*pGame);
            ASSERT_TRUE(pGame->UntilHumanMayTake());
            pGame->Frame();
            ASSERT_TRUE(ReadSave(m_Folder, &saved));
            EXPECT_EQ(saved.m_Step, SavedStep::HumanTake);
            // The last seat plays last in the round, so its one put-down shows that the computers
            // before it have had their turns.
            EXPECT_EQ(saved.m_aRows[static_cast<size_t>(nPlayers - 1)].size(), 1u)
                << "every computer has played";
            for (int32_t p = 0; p < nPlayers; ++p) {
                EXPECT_EQ(pGame->Slots(p), saved.m_aBoards[static_cast<size_t>(p)]) << p;
            }
            pGame->Platform().CloseWindow(pGame->App());  // Exit: the game stays saved
        }
        // The first game has been closed and destroyed by now; what the second knows of it comes
        // through the folder.
        auto pGame = StartIn(m_Folder);
        GameApp& app = pGame->App();
        EXPECT_EQ(app.m_bLoading, 0);
        EXPECT_EQ(app.m_nPlayers, nPlayers);
        EXPECT_EQ(app.m_nMenuPlayers, nPlayers);
        EXPECT_EQ(app.m_Table.m_nRemaining.Load(), saved.m_nRemaining);
        EXPECT_EQ(app.m_Table.m_PutDowns.Count(), nPlayers);
        for (int32_t p = 0; p < nPlayers; ++p) {
            EXPECT_EQ(pGame->Slots(p), saved.m_aBoards[static_cast<size_t>(p)]) << p;
        }
        pGame->Frame();
        const std::vector<std::string> texts = pGame->Device().DrawnTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Loading ... Please Wait!"), 0);
        ASSERT_TRUE(pGame->UntilHumanMayTake());
        // The expected piece is looked up in the parsed file, not in the running game: m_nNextTake
        // is the index in m_anOrder of the next piece to take.
        const int32_t nNext = saved.m_anOrder[static_cast<size_t>(saved.m_nNextTake)];
        pGame->Tap(T);
        EXPECT_EQ(app.m_Hand.m_nPiece, nNext) << "the take comes from the saved stock";
        const Outcome outcome = PlayOneGame(*pGame);
        ASSERT_NE(outcome, Outcome::Stuck);
        pGame->Frame();
        EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("saved-game.txt")))
            << "a finished game leaves no save";
        const std::string n = std::to_string(nPlayers);
        // The names end in the number of players, as in Played2 and Played3, so the passes of this
        // loop count under separate names.
        EXPECT_EQ(StoredCount(*pGame, "Played" + n), 1u);
        EXPECT_EQ(StoredCount(*pGame, "Abandoned" + n), 0u);
        EXPECT_EQ(StoredCount(*pGame, "NoWinner" + n), outcome == Outcome::Exhausted ? 1u : 0u);
        // Outcome::Won covers a win by either side, so the sum of Won and Lost is checked: 1 after
        // a win, 0 when the stock runs out.
        EXPECT_EQ(StoredCount(*pGame, "Won" + n) + StoredCount(*pGame, "Lost" + n),
                  outcome == Outcome::Won ? 1u : 0u);
    }
}

TEST_F(GameAppResume, ABadSaveIsSetAsideNamedOnStderrAndANewGameIsDealt)
{
    const std::string sBad = "Dorim saved game 1\nplayers: 3\n";  // cut short
    m_Folder.Write("saved-game.txt", sBad);
    // Capturing starts before StartIn because the save is read, and complained of, while the
    // window and device are made.
    testing::internal::CaptureStderr();
    auto pGame = StartIn(m_Folder);
    const std::string sErr = testing::internal::GetCapturedStderr();
    // (The headless test has no meshes; those lines are the tables' own.)
    std::istringstream lines(sErr);
    int32_t nAboutTheSave = 0;
    for (std::string sLine; std::getline(lines, sLine);) {
        nAboutTheSave += sLine.find("saved-game") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(nAboutTheSave, 1) << sErr;
    EXPECT_NE(sErr.find("saved game " + m_Folder.Path("saved-game.txt") + " "), std::string::npos) << sErr;
    EXPECT_NE(sErr.find("truncated"), std::string::npos) << sErr;
    EXPECT_EQ(pGame->App().m_bLoading, 1) << "a new deal";
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("saved-game.txt")));
    std::ifstream in(m_Folder.Path("saved-game.txt.bad"));
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_EQ(kept.str(), sBad) << "set aside, not deleted";
}

TEST_F(GameAppResume, NewGameInProgressCountsAnAbandonAndReplacesTheSave)
{
    auto pGame = StartIn(m_Folder);
    GameApp& app = pGame->App();
    auto newGameFromMenu = [&] {
        pGame->Tap(Escape);
        pGame->Tap(Enter);
    };
    // A deal under way needs no agreement to abandon it, unlike the second call below, which is
    // followed by AgreeToAbandon.
    newGameFromMenu();  // during the deal: not yet a game in progress
    EXPECT_EQ(StoredCount(*pGame, "Abandoned3"), 0u);
    ASSERT_TRUE(pGame->UntilHumanMustPutDown());
    pGame->Frame();
    ASSERT_TRUE(std::filesystem::exists(m_Folder.Path("saved-game.txt")));
    newGameFromMenu();
    pGame->AgreeToAbandon();
    EXPECT_EQ(StoredCount(*pGame, "Abandoned3"), 1u);
    // An abandoned game counts as played too, so both counts are 1 although no game was finished.
    EXPECT_EQ(StoredCount(*pGame, "Played3"), 1u);
    EXPECT_EQ(app.m_Table.m_PutDowns.Count(), 0) << "a new game";
    EXPECT_FALSE(std::filesystem::exists(m_Folder.Path("saved-game.txt"))) << "the new game replaces it";
}
}  // namespace
