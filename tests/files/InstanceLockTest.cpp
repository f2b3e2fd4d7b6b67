#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "core/InstanceLock.h"
#include "tests/support/TempFiles.h"

// One holder at a time, whether the second is another process or another open in this one; the
// lock goes with its holder, also when that is a process killed without a chance to let go.
TEST(InstanceLock, OneHolderAtATimeAndAKilledHolderLetsGo)
{
    TempFiles files;
    const std::string sFolder = files.Path("config/Dorim");
    std::string sWhy;
    {
        InstanceLock first;
        ASSERT_EQ(first.Take(sFolder, &sWhy), InstanceLock::Result::Held) << sWhy;
        EXPECT_TRUE(std::filesystem::is_directory(sFolder)) << "the missing folder is made";
        InstanceLock second;
        EXPECT_EQ(second.Take(sFolder, &sWhy), InstanceLock::Result::HeldElsewhere);
    }
    int anReady[2] = {};
    ASSERT_EQ(::pipe(anReady), 0);
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        InstanceLock held;
        std::string sChildWhy;
        const char cHeld = held.Take(sFolder, &sChildWhy) == InstanceLock::Result::Held ? 'y' : 'n';
        (void)!::write(anReady[1], &cHeld, 1);
        ::pause();  // killed here, holding the lock
        ::_exit(0);
    }
    char cHeld = 0;
    ASSERT_EQ(::read(anReady[0], &cHeld, 1), 1);
    ASSERT_EQ(cHeld, 'y') << "the first lock was not let go when its holder went";
    InstanceLock waiting;
    EXPECT_EQ(waiting.Take(sFolder, &sWhy), InstanceLock::Result::HeldElsewhere);
    ::kill(nChild, SIGKILL);
    ::waitpid(nChild, nullptr, 0);
    ::close(anReady[0]);
    ::close(anReady[1]);
    InstanceLock after;
    EXPECT_EQ(after.Take(sFolder, &sWhy), InstanceLock::Result::Held) << sWhy;
}

// Where no lock can be had the game still runs: the caller is told why, and nothing blocks.
TEST(InstanceLock, NoLockWhereTheFolderCannotHoldOne)
{
    TempFiles files;
    const std::string sFile = files.Write("not-a-folder", "x");
    const std::string sPipeFolder = files.Path("pipe");
    std::filesystem::create_directory(sPipeFolder);
    ASSERT_EQ(::mkfifo((sPipeFolder + "/" + InstanceLock::kFileName).c_str(), 0600), 0);
    for (const std::string& sFolder : {sFile + "/Dorim", sPipeFolder}) {
        SCOPED_TRACE(sFolder);
        InstanceLock lock;
        std::string sWhy;
        EXPECT_EQ(lock.Take(sFolder, &sWhy), InstanceLock::Result::Failed);
        EXPECT_FALSE(sWhy.empty());
    }
}

// A lock file left in a folder that has since become read-only still locks: a second copy there
// is still told apart (read as nobody, since root may write anywhere).
TEST(InstanceLock, ALockFileInAReadOnlyFolderStillLocks)
{
    TempFiles files;
    const std::string sFolder = files.Path("Dorim");
    std::filesystem::create_directory(sFolder);
    files.Write("Dorim/" + std::string(InstanceLock::kFileName), "");
    ASSERT_EQ(::chmod((sFolder + "/" + InstanceLock::kFileName).c_str(), 0644), 0);
    ASSERT_EQ(::chmod(files.Path("").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(sFolder.c_str(), 0555), 0);
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(3);
        }
        std::string sWhy;
        InstanceLock first;
        InstanceLock second;
        const bool bFirst = first.Take(sFolder, &sWhy) == InstanceLock::Result::Held;
        const bool bSecond = second.Take(sFolder, &sWhy) == InstanceLock::Result::HeldElsewhere;
        ::_exit(bFirst && bSecond ? 0 : 1);
    }
    int nStatus = 0;
    ASSERT_EQ(::waitpid(nChild, &nStatus, 0), nChild);
    ::chmod(sFolder.c_str(), 0700);
    EXPECT_TRUE(WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0) << "status " << nStatus;
}
