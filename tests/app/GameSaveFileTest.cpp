#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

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

namespace {

SavedGame SmallGame()
{
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_aBoards.resize(2);
    for (auto& board : game.m_aBoards) {
        board.fill(kNoPiece);
    }
    return game;
}

std::string ReadAll(const std::string& sPath)
{
    std::ifstream in(sPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int LineCount(const std::string& sText)
{
    return static_cast<int>(std::count(sText.begin(), sText.end(), '\n'));
}

}  // namespace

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

// Through a link, a save is written to the file the link names and removed from there, and the link
// stays for the next game; a link that leads nowhere is named once and never touched.
TEST(GameSaveFile, ALinkedSaveIsWrittenThroughAndALinkToNowhereIsLeftAlone)
{
    TempFiles files;
    const std::string sFolder = files.Path("settings");
    const std::string sElsewhere = files.Path("elsewhere");
    ASSERT_TRUE(std::filesystem::create_directory(sFolder));
    ASSERT_TRUE(std::filesystem::create_directory(sElsewhere));
    const std::string sLink = sFolder + "/saved-game.txt";
    std::filesystem::create_symlink(sElsewhere + "/game.txt", sLink);
    {
        GameSaveFile file(sFolder);
        SavedGame loaded;
        EXPECT_FALSE(file.Load(&loaded)) << "a link to a file not made yet is no game";
        file.Write(SmallGame());
        EXPECT_TRUE(std::filesystem::is_symlink(sLink));
        EXPECT_EQ(ReadAll(sElsewhere + "/game.txt"), FormatSavedGame(SmallGame()));
        file.Remove();
        EXPECT_TRUE(std::filesystem::is_symlink(sLink));
        EXPECT_FALSE(std::filesystem::exists(sElsewhere + "/game.txt"));
    }

    std::filesystem::remove(sLink);
    std::filesystem::create_symlink(files.Path("no-such-folder/game.txt"), sLink);
    GameSaveFile file(sFolder);
    SavedGame loaded;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Load(&loaded));
    file.Write(SmallGame());
    file.Remove();
    const std::string sErr = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LineCount(sErr), 1) << sErr;
    EXPECT_NE(sErr.find(sLink + " is a symbolic link that cannot be followed"), std::string::npos) << sErr;
    EXPECT_EQ(std::filesystem::read_symlink(sLink), files.Path("no-such-folder/game.txt"));
    EXPECT_FALSE(std::filesystem::exists(files.Path("no-such-folder")));
}

// The end of a game where no save was ever written says nothing, whatever the folder is: here a
// file where the folder should be, and a folder mounted read-only (where the system can make one).
TEST(GameSaveFile, RemovingASaveThatIsNotThereSaysNothing)
{
    TempFiles files;
    const std::string sNotAFolder = files.Write("not-a-folder", "x");
    GameSaveFile notAFolder(sNotAFolder);
    testing::internal::CaptureStderr();
    notAFolder.Remove();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const std::string sReadOnly = files.Path("read-only");
    ASSERT_TRUE(std::filesystem::create_directory(sReadOnly));
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        // A mount of its own, seen by this child alone; exit 2 when the system allows none.
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(sReadOnly.c_str(), sReadOnly.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, sReadOnly.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            ::_exit(2);
        }
        testing::internal::CaptureStderr();
        GameSaveFile(sReadOnly).Remove();
        ::_exit(testing::internal::GetCapturedStderr().empty() ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    ASSERT_TRUE(WIFEXITED(nStatus));
    if (WEXITSTATUS(nStatus) == 2) {
        GTEST_SKIP() << "no read-only mount can be made here; the file in the folder's place was tried";
    }
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "a line about a save that is not there";
}
