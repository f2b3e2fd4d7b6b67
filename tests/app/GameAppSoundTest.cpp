#include <gtest/gtest.h>

#include <string>

#include "core/Clock.h"
#include "game/SavedGame.h"
#include "game/WinTest.h"
#include "tests/app/GameDriver.h"
#include "tests/app/HumanPlayer.h"
#include "tests/support/TempFiles.h"

namespace {
using namespace ScanCode;

int32_t Plays(const SilentSoundLog& sound, const std::string& sName)
{
    const auto it = sound.playsByName.find(sName);
    return it == sound.playsByName.end() ? 0 : it->second;
}

constexpr int32_t Piece(int32_t nColour, int32_t nValue)
{
    return 26 * nColour + nValue;
}
constexpr int32_t kOddSlot = 30;

// A two-player game at the human's put-down: runs 0-4 and 0-4 of two colours and 0-3 of a third,
// one empty slot between them, and one odd piece alone in slot 30. Lifting it and pressing R wins.
SavedGame HumanAboutToWin()
{
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_Step = SavedStep::HumanPutDown;
    std::vector<int32_t> used;
    std::array<int32_t, kSavedSlots> human{};
    human.fill(kNoPiece);
    int32_t nSlot = 0;
    for (const auto& [nColour, nLength] : {std::pair{0, 5}, {1, 5}, {2, 4}}) {
        for (int32_t v = 0; v < nLength; ++v) {
            human[static_cast<size_t>(nSlot++)] = Piece(nColour, v);
        }
        ++nSlot;
    }
    human[kOddSlot] = Piece(3, 9);
    std::vector<int32_t> rest;
    for (int32_t id = 0; id < kPieceCount; ++id) {
        if (std::find(human.begin(), human.end(), id) == human.end()) {
            rest.push_back(id);
        }
    }
    std::array<int32_t, kSavedSlots> computer{};
    computer.fill(kNoPiece);
    for (size_t s = 0; s < 14; ++s) {
        computer[s] = rest[s];
    }
    game.m_aBoards = {human, computer};
    // Five in the stock, the rest put down evenly, so it is the human's turn.
    game.m_anOrder.fill(kNoPiece);
    for (size_t i = 0; i < 5; ++i) {
        game.m_anOrder[i] = rest[14 + i];
    }
    game.m_nRemaining = 5;
    for (size_t i = 19; i < rest.size(); ++i) {
        game.m_aRows[(i - 19) % 2].push_back(rest[i]);
    }
    return game;
}

// Whole games at time scale 0, a different deal each (the clock seeds it), until a computer has won
// and the stock has run out once; fnCheck looks at each finished game.
template <typename Check>
void PlayUntilLossAndStockOut(bool bSoundOn, Check fnCheck)
{
    bool bSawLoss = false;
    bool bSawStockOut = false;
    for (int32_t nClock = 0; nClock < 80 && !(bSawLoss && bSawStockOut); ++nClock) {
        SetClockForTests([nClock] { return (nClock * 53) % 1000; });
        GameDriver game;
        game.App().SetPreference(kPreferSound, bSoundOn ? 1 : 0);
        ASSERT_NE(PlayOneGame(game), Outcome::Stuck) << "clock " << nClock;
        game.Frame();  // the frame that sees a win the last one missed
        const int32_t nWinner = game.App().m_nWinner.Load();
        fnCheck(game.Platform().Sound(), nWinner, nClock);
        bSawLoss |= nWinner > 0;
        bSawStockOut |= nWinner == -1;
    }
    SetClockForTests({});
    EXPECT_TRUE(bSawLoss);
    EXPECT_TRUE(bSawStockOut);
}
}  // namespace

// A computer's win sounds "Loss" once, a stock-out neither "Loss" nor "Win" (the rare human win of
// these games "Win" once); with Sound Off a whole game plays nothing, though every sound was loaded.
TEST(GameAppSound, AComputerWinSoundsLossAndAStockOutNothing)
{
    PlayUntilLossAndStockOut(true, [](const SilentSoundLog& sound, int32_t nWinner, int32_t nClock) {
        EXPECT_EQ(Plays(sound, "Loss"), nWinner > 0 ? 1 : 0) << "clock " << nClock << ", winner " << nWinner;
        EXPECT_EQ(Plays(sound, "Win"), nWinner == 0 ? 1 : 0) << "clock " << nClock << ", winner " << nWinner;
        EXPECT_GE(Plays(sound, "Take"), 1) << "clock " << nClock;
        EXPECT_GE(Plays(sound, "PutDown"), 1) << "clock " << nClock;
    });
    PlayUntilLossAndStockOut(false, [](const SilentSoundLog& sound, int32_t nWinner, int32_t nClock) {
        EXPECT_EQ(sound.nPlays, 0) << "clock " << nClock << ", winner " << nWinner;
        EXPECT_EQ(sound.nSegmentsLoaded, static_cast<int32_t>(sound.aResources.size()));
    });
}

// The human's own win, through the hand and R from a saved game one put-down from it: "Win" once
// and no "Loss"; nothing at all with Sound Off.
TEST(GameAppSound, TheHumansWinSoundsWin)
{
    const SavedGame saved = HumanAboutToWin();
    std::string sWhy;
    ASSERT_TRUE(CheckSavedGame(saved, &sWhy)) << sWhy;
    SlotLayout winning{};
    std::copy(saved.m_aBoards[0].begin(), saved.m_aBoards[0].end(), winning.begin());
    ASSERT_EQ(IsWinningLayout(winning), 0);
    winning[kOddSlot] = kNoPiece;
    ASSERT_EQ(IsWinningLayout(winning), 1);
    for (bool bSoundOn : {true, false}) {
        SCOPED_TRACE(bSoundOn ? "sound on" : "sound off");
        TempFiles folder;
        folder.Write("saved-game.txt", FormatSavedGame(saved));
        GameDriver game(false);
        std::string sFolder = folder.Path("");
        sFolder.pop_back();  // no trailing slash, as the settings store gives it
        game.Platform().Settings().SetFolder(sFolder);
        ASSERT_TRUE(Succeeded(game.Platform().CreateWindowAndDevice(game.App())));
        game.App().SetPreference(kPreferSound, bSoundOn ? 1 : 0);
        ASSERT_TRUE(game.UntilHumanMustPutDown());
        game.LiftFrom(kOddSlot);
        game.Tap(R);
        ASSERT_TRUE(game.FramesUntil([&] { return game.App().m_nWinner.Load() != -1; }));
        EXPECT_EQ(game.App().m_nWinner.Load(), 0);
        const SilentSoundLog& sound = game.Platform().Sound();
        EXPECT_EQ(Plays(sound, "Win"), bSoundOn ? 1 : 0);
        EXPECT_EQ(Plays(sound, "Loss"), 0);
        if (!bSoundOn) {
            EXPECT_EQ(sound.nPlays, 0);
        }
    }
}
