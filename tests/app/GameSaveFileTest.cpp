#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSaveFile.h"
#include "tests/app/SaveFileText.h"
#include "tests/support/TempFiles.h"

// The frame skips a quiet point equal to the game last written, so a write that failed must not
// count as written: the same game is tried again once the folder can take it.
TEST(GameSaveFile, AFailedWriteIsNotRememberedAndRemoveForgets)
{
    TempFiles files;
    const std::string sFolder = files.Write("folder", "a file where the folder should be");
    GameSaveFile file(sFolder);
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_aBoards.resize(2);
    for (auto& board : game.m_aBoards) {
        board.fill(kNoPiece);
    }
    testing::internal::CaptureStderr();
    file.Write(game);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot save the game"), std::string::npos);
    EXPECT_EQ(file.LastWritten(), nullptr);

    ASSERT_TRUE(std::filesystem::remove(sFolder));
    ASSERT_TRUE(std::filesystem::create_directory(sFolder));
    file.Write(game);
    EXPECT_TRUE(std::filesystem::exists(sFolder + "/saved-game.txt"));
    ASSERT_NE(file.LastWritten(), nullptr);
    EXPECT_EQ(*file.LastWritten(), game);

    file.Remove();
    EXPECT_EQ(file.LastWritten(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(sFolder + "/saved-game.txt"));
}

// A save that cannot be resumed and cannot be set aside either (every .bad name taken) is the
// only copy of it: it stays as it was, nothing is written over it that run, the game's end does
// not remove it, and one line says so.
TEST(GameSaveFile, ABadSaveThatCannotBeSetAsideIsKeptAndNothingIsWrittenOverIt)
{
    TempFiles files;
    const std::string sFolder = files.Path("");
    const std::string sSave = files.Write("saved-game.txt", "Dorim saved game 1\nplayers: x\nend\n");
    files.Write("saved-game.txt.bad", "an earlier run's");
    for (int n = 1; n < 100; ++n) {
        files.Write("saved-game.txt.bad." + std::to_string(n), "an earlier run's");
    }
    GameSaveFile file(sFolder);
    SavedGame loaded;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Load(&loaded));
    file.Write(SmallGame());
    EXPECT_NE(file.LastWritten(), nullptr) << "the game is still remembered for a change of device";
    file.Remove();
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(sErr), 1) << sErr;
    EXPECT_NE(sErr.find("could not be set aside"), std::string::npos) << sErr;
    EXPECT_NE(sErr.find("no game is saved this run"), std::string::npos) << sErr;
    EXPECT_EQ(ReadAll(sSave), "Dorim saved game 1\nplayers: x\nend\n");
}
