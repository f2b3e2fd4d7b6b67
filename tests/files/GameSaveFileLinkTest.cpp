// The saved game's file where the folder holds links, or cannot be written, on Linux's own calls.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameSaveFile.h"
#include "tests/app/SaveFileText.h"
#include "tests/support/TempFiles.h"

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
