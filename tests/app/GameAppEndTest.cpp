// A game is counted exactly once, whatever moment the process dies at. The game is played
// through its end while every state it leaves on disk is noted (the settings at every write, the
// saved game after every step of play); then, for each state, a new start is made from it, as
// after a kill there, a game it resumes is played to its end, and the count must be one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "game/SavedGame.h"
#include "tests/app/GameDriver.h"
#include "tests/app/HumanPlayer.h"
#include "tests/support/TempFiles.h"

namespace {
using namespace ScanCode;
constexpr const char* kStatisticsKey = "Software\\DirectX AppWizard Apps\\Dorim\\Statistics";

int32_t Piece(int32_t nColour, int32_t nValue, int32_t nCopy = 0)
{
    return 26 * nColour + 13 * nCopy + nValue;
}

// Two players, two pieces left in the stock and the human due to take: the human takes one, the
// computer the last, and the game ends without a winner (or with one, as the human plays).
SavedGame NearTheStocksEnd()
{
    std::vector<int32_t> anHuman;
    for (int32_t c : {0, 1}) {
        for (int32_t v : {0, 2, 4, 6, 8, 10}) {
            anHuman.push_back(Piece(c, v));
        }
    }
    anHuman.insert(anHuman.end(), {Piece(2, 1), Piece(3, 3)});
    const std::vector<int32_t> anComputer = {Piece(2, 3),    Piece(2, 5),    Piece(2, 7),    Piece(2, 9),
                                             Piece(2, 11),   Piece(3, 5),    Piece(3, 7),    Piece(3, 9),
                                             Piece(3, 11),   Piece(0, 1, 1), Piece(0, 5, 1), Piece(1, 3, 1),
                                             Piece(1, 9, 1), Piece(2, 12, 1)};
    const std::vector<int32_t> anStock = {Piece(3, 12), Piece(3, 12, 1)};
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_Step = SavedStep::HumanTake;
    game.m_aBoards.assign(2, {});
    game.m_aBoards[0].fill(kNoPiece);
    game.m_aBoards[1].fill(kNoPiece);
    std::copy(anHuman.begin(), anHuman.end(), game.m_aBoards[0].begin());
    std::copy(anComputer.begin(), anComputer.end(), game.m_aBoards[1].begin());
    game.m_anOrder.fill(kNoPiece);
    std::copy(anStock.begin(), anStock.end(), game.m_anOrder.begin());
    game.m_nRemaining = 2;
    for (int32_t nId = 0; nId < kPieceCount; ++nId) {
        const auto held = [nId](const std::vector<int32_t>& anIds) {
            return std::find(anIds.begin(), anIds.end(), nId) != anIds.end();
        };
        if (!held(anHuman) && !held(anComputer) && !held(anStock)) {
            game.m_aRows[game.m_aRows[0].size() > game.m_aRows[1].size() ? 1 : 0].push_back(nId);
        }
    }
    std::string sWhy;
    EXPECT_TRUE(CheckSavedGame(game, &sWhy)) << sWhy;
    return game;
}

// What a kill at one moment leaves: the settings and the saved game, if there is one.
struct Moment {
    MemorySettingsContents settings;
    std::optional<std::string> save;
    bool operator==(const Moment&) const = default;
};

std::optional<std::string> ReadSave(const std::string& sFolder)
{
    std::ifstream in(sFolder + "/saved-game.txt", std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

uint32_t Played2(const MemorySettingsStore& store)
{
    const MemorySettingsValue* pValue = store.Find(kStatisticsKey, "Played2");
    return pValue == nullptr ? 0u : static_cast<uint32_t>(pValue->aBytes[0]);
}

uint32_t Played2Of(const Moment& moment)
{
    const auto itKey = moment.settings.find(kStatisticsKey);
    if (itKey == moment.settings.end() || itKey->second.count("Played2") == 0) {
        return 0u;
    }
    return static_cast<uint32_t>(itKey->second.at("Played2").aBytes[0]);
}

class GameAppEnd : public ::testing::Test {
protected:
    // A game started on what the moment left, in a settings folder of its own, and its first frame.
    std::unique_ptr<GameDriver> StartFrom(const Moment& moment, TempFiles& folder, bool bFrame = true)
    {
        const std::string sFolder = FolderOf(folder);
        if (moment.save) {
            folder.Write("saved-game.txt", *moment.save);
        }
        auto pGame = std::make_unique<GameDriver>(false, 0.0, [&](MemorySettingsStore& store) {
            store.SetContents(moment.settings);
            store.SetFolder(sFolder);
        });
        EXPECT_TRUE(Succeeded(pGame->Platform().CreateWindowAndDevice(pGame->App())));
        if (bFrame) {
            pGame->Frame();
        }
        return pGame;
    }
    static std::string FolderOf(const TempFiles& folder)
    {
        std::string sFolder = folder.Path("");
        sFolder.pop_back();
        return sFolder;
    }
    // Notes the moment unless it is the one noted last.
    void Note(MemorySettingsStore& store, const std::string& sFolder)
    {
        Moment moment{store.Contents(), ReadSave(sFolder)};
        if (m_aMoments.empty() || !(m_aMoments.back() == moment)) {
            m_aMoments.push_back(std::move(moment));
        }
    }
    std::vector<Moment> m_aMoments;
};

// The game is played to its end without a winner; every moment of it, the ones between the count
// and the removal of the save above all, is a start that counts the game once.
TEST_F(GameAppEnd, AGameThatEndsIsCountedOnceWhereverTheProcessDies)
{
    TempFiles folder;
    const Moment start{{}, FormatSavedGame(NearTheStocksEnd())};
    {
        auto pGame = StartFrom(start, folder);
        GameDriver& game = *pGame;
        MemorySettingsStore& store = game.Platform().Settings();
        const std::string sFolder = FolderOf(folder);
        store.SetWriteObserver([&] { Note(store, sFolder); });
        Note(store, sFolder);
        PlayerBoard& board = game.Board(0);
        for (int i = 0; i < 2000 && Played2(store) == 0; ++i) {
            if (board.IsWaitingForTake() && game.App().m_Table.m_nRemaining.Load() > 0) {
                game.Tap(T);
            } else if (board.IsWaitingForPutDown() &&
                       board.CountPieces() + (game.App().m_Hand.m_nPiece != -1) == 15) {
                if (game.App().m_Hand.m_nPiece == -1) {
                    game.LiftFrom(HighestOccupied(board));
                }
                game.Tap(R);
            } else {
                game.Frame();
            }
            Note(store, sFolder);
        }
        game.Frames(3);
        Note(store, sFolder);
        store.SetWriteObserver(nullptr);
        ASSERT_EQ(Played2(store), 1u) << "the game did not end";
    }
    // At least the start, the count written with the save still there, and the save gone; how many
    // writes of the play before them are seen apart depends on the threads' timing.
    ASSERT_GE(m_aMoments.size(), 3u);
    bool bCountedWithSave = false;
    for (size_t i = 0; i < m_aMoments.size(); ++i) {
        SCOPED_TRACE("a kill at moment " + std::to_string(i) + " of " + std::to_string(m_aMoments.size()));
        const Moment& moment = m_aMoments[i];
        bCountedWithSave = bCountedWithSave || (Played2Of(moment) == 1 && moment.save.has_value());
        TempFiles again;
        auto pGame = StartFrom(moment, again, false);  // a resumed game shows no loading notice
        GameDriver& game = *pGame;
        if (game.App().m_bLoading == 0) {
            EXPECT_NE(PlayOneGame(game), Outcome::Stuck);
            game.Frames(3);
        }
        EXPECT_EQ(Played2(game.Platform().Settings()), 1u);
    }
    EXPECT_TRUE(bCountedWithSave) << "no moment between the count and the removal of the save was tried";
}

// An abandoned game is counted once too: a start from any moment either resumes the game, which
// is then not counted yet, or counts it and never resumes it.
TEST_F(GameAppEnd, AnAbandonedGameIsCountedOnceWhereverTheProcessDies)
{
    TempFiles folder;
    const Moment start{{}, FormatSavedGame(NearTheStocksEnd())};
    std::string sAbandoned;
    {
        auto pGame = StartFrom(start, folder);
        GameDriver& game = *pGame;
        MemorySettingsStore& store = game.Platform().Settings();
        const std::string sFolder = FolderOf(folder);
        game.Frames(2);
        sAbandoned = ReadSave(sFolder).value_or("");
        ASSERT_FALSE(sAbandoned.empty());
        store.SetWriteObserver([&] { Note(store, sFolder); });
        Note(store, sFolder);
        game.Tap(F5);
        game.AgreeToAbandon();
        Note(store, sFolder);
        ASSERT_TRUE(game.FramesUntil([&] { return ReadSave(sFolder).value_or(sAbandoned) != sAbandoned; }));
        Note(store, sFolder);
        store.SetWriteObserver(nullptr);
    }
    ASSERT_GE(m_aMoments.size(), 3u);
    for (size_t i = 0; i < m_aMoments.size(); ++i) {
        SCOPED_TRACE("a kill at moment " + std::to_string(i) + " of " + std::to_string(m_aMoments.size()));
        const Moment& moment = m_aMoments[i];
        TempFiles again;
        // No frame yet: a resumed game shows no loading notice, a new deal does until it is dealt.
        auto pGame = StartFrom(moment, again, false);
        const bool bResumedAbandoned = pGame->App().m_bLoading == 0 && moment.save == sAbandoned;
        EXPECT_EQ(Played2(pGame->Platform().Settings()) + (bResumedAbandoned ? 1u : 0u), 1u);
    }
}

// A save without a number (of an earlier build) is given the game's number the moment the game
// resumes, so that whenever the game is counted its save says which game it was.
TEST_F(GameAppEnd, AResumedSaveCarriesItsGamesNumberAtOnce)
{
    TempFiles folder;
    Moment start{{}, FormatSavedGame(NearTheStocksEnd())};
    ASSERT_NE(start.save->find("\ngame: 0\n"), std::string::npos);
    start.settings["Software\\DirectX AppWizard Apps\\Dorim\\Statistics"]["LastGame"] =
        MemorySettingsValue{kValueDword, {41, 0, 0, 0}};
    auto pGame = StartFrom(start, folder, false);  // before any quiet point could write the save again
    ASSERT_EQ(pGame->App().m_bLoading, 0) << "the save was not resumed";
    const std::optional<std::string> save = ReadSave(FolderOf(folder));
    ASSERT_TRUE(save.has_value());
    EXPECT_NE(save->find("\ngame: 42\n"), std::string::npos) << *save;
}
}  // namespace
