#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameSaveFile.h"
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
