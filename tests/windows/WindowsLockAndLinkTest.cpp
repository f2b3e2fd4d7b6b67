// The one-game lock and the write through a link, on the system's own calls: LockFileEx holds the
// lock file while its handle is open, and a symbolic link in the settings folder keeps leading to
// the file it names after a save.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "core/AtomicFile.h"
#include "core/InstanceLock.h"
#include "core/RegularFile.h"
#include "core/WindowsText.h"
#include "tests/support/TempFiles.h"

namespace {

bool IsLink(const std::string& sPath)
{
    const DWORD nAttributes = ::GetFileAttributesW(WideFromUtf8(sPath).c_str());
    return nAttributes != INVALID_FILE_ATTRIBUTES && (nAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

}  // namespace

// One holder at a time, on a folder made on the way; the lock goes with its holder's handle.
TEST(WindowsInstanceLock, OneHolderAtATimeUntilItLetsGo)
{
    TempFiles files;
    const std::string sFolder = files.Path("") + "\\AppData\\Dorim";
    std::string sWhy;
    {
        InstanceLock first;
        ASSERT_EQ(first.Take(sFolder, &sWhy), InstanceLock::Result::Held) << sWhy;
        EXPECT_TRUE(IsRegularFile(sFolder + "\\" + InstanceLock::kFileName));
        InstanceLock second;
        EXPECT_EQ(second.Take(sFolder, &sWhy), InstanceLock::Result::HeldElsewhere);
    }
    InstanceLock after;
    EXPECT_EQ(after.Take(sFolder, &sWhy), InstanceLock::Result::Held) << sWhy;

    // A file where the folder should be: no lock, and the reason.
    const std::string sFile = files.Write("not-a-folder", "x");
    InstanceLock none;
    std::string sNoneWhy;
    EXPECT_EQ(none.Take(sFile + "\\Dorim", &sNoneWhy), InstanceLock::Result::Failed);
    EXPECT_FALSE(sNoneWhy.empty());
}

// A write to a link replaces the file it names and leaves the link; a link to nothing is refused
// and left as it is.
TEST(WindowsWriteThrough, ALinkIsWrittenThroughAndALinkToNothingIsLeftAlone)
{
    TempFiles files;
    const std::string sTarget = files.Write("elsewhere.reg", "old");
    const std::string sLink = files.Path("") + "\\registry.reg";
    if (!::CreateSymbolicLinkW(WideFromUtf8(sLink).c_str(), WideFromUtf8(sTarget).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) ||
        !IsLink(sLink)) {
        GTEST_SKIP() << "no symbolic link can be made here: " << WindowsErrorText(::GetLastError());
    }
    std::string sWhy;
    ASSERT_EQ(WriteFileAtomically(sLink, "new", &sWhy), S_OK) << sWhy;
    EXPECT_TRUE(IsLink(sLink));
    std::string sBytes;
    ASSERT_EQ(ReadRegularFile(sTarget, &sBytes, &sWhy), S_OK) << sWhy;
    EXPECT_EQ(sBytes, "new");

    ASSERT_TRUE(::DeleteFileW(WideFromUtf8(sTarget).c_str()));
    EXPECT_EQ(WriteFileAtomically(sLink, "lost", &sWhy), E_FAIL);
    EXPECT_NE(sWhy.find("is a symbolic link that cannot be followed"), std::string::npos) << sWhy;
    EXPECT_TRUE(IsLink(sLink));
    EXPECT_FALSE(IsRegularFile(sTarget));
}
