// Every reader of a data file given what is not a readable regular file: each fails within a
// second with a line naming the file, never throws and never blocks. Each read runs in a child
// process, so that a hang is seen (and ended) instead of hanging the suite, and so that the child
// can drop root to read as a user the permissions apply to.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSaveFile.h"
#include "core/AtomicFile.h"
#include "core/ImageDecoder.h"
#include "models/Model.h"
#include "platform/null/RecordingDevice.h"
#include "platform/sdl/RegistryFileStore.h"
#include "tests/support/AseMeshes.h"
#include "tests/support/JpegBytes.h"
#include "tests/support/TempFiles.h"

namespace {

constexpr uid_t kNobody = 65534;

// A small real JPEG, so that its cut half is a truncated image and not just garbage.
std::string SmallJpeg()
{
    return GreyJpeg(16, 16, 0x80);
}

struct Reader {
    const char* szName;
    std::string sGood;                               // a valid file for this reader
    std::function<bool(const std::string&)> fnRead;  // true when the read succeeded
};

// A game just dealt to two players: the human holds 15 and puts one down first.
std::string DealtSave()
{
    SavedGame game;
    game.m_nPlayers = 2;
    game.m_anOrder.fill(kNoPiece);
    for (int32_t p = 28; p < 105; ++p) {
        game.m_anOrder[static_cast<size_t>(p)] = p + 1;
    }
    game.m_nNextTake = 28;
    game.m_nRemaining = 77;
    game.m_aBoards.assign(2, {});
    for (auto& anSlots : game.m_aBoards) {
        anSlots.fill(kNoPiece);
    }
    for (int32_t s = 0; s < 15; ++s) {
        game.m_aBoards[0][static_cast<size_t>(s)] = s;
    }
    for (int32_t s = 0; s < 14; ++s) {
        game.m_aBoards[1][static_cast<size_t>(s)] = 15 + s;
    }
    game.m_Step = SavedStep::HumanPutDown;
    std::string sWhy;
    EXPECT_TRUE(CheckSavedGame(game, &sWhy)) << sWhy;
    return FormatSavedGame(game);
}

std::vector<Reader> Readers()
{
    const std::string sSettings =
        "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\DirectX AppWizard "
        "Apps\\Dorim]\n\"Width\"=dword:00000320\n";
    return {
        {"image decode", SmallJpeg(),
         [](const std::string& sPath) {
             DecodedImage image;
             return Succeeded(DecodeImageFile(sPath.c_str(), &image));
         }},
        {"mesh reader", WriteAse({OneTriangle()}, {"A.jpg"}),
         [](const std::string& sPath) {
             RecordingDevice device;
             Model model;
             return Succeeded(model.LoadAse(&device, sPath.c_str(), ""));
         }},
        {"settings load", sSettings,
         [](const std::string& sPath) {
             RegistryFileStore store(sPath);
             std::unique_ptr<SettingsKey> pKey;
             store.CreateKey("Software\\DirectX AppWizard Apps\\Dorim", &pKey);
             uint32_t nValue = 0;
             uint32_t nSize = sizeof(nValue);
             const bool bRead =
                 Succeeded(pKey->QueryValue("Width", &nValue, &nSize, nullptr)) && nValue == 800;
             pKey.reset();
             return bRead;
         }},
        {"saved game", DealtSave(),
         [](const std::string& sPath) {
             GameSaveFile file(FolderOf(sPath), FileNameOf(sPath));
             SavedGame game;
             return file.Load(&game);
         }},
    };
}

enum class Kind { Directory, Fifo, Unreadable, SymlinkLoop, Empty, Truncated };

struct Outcome {
    bool bFinished = false;
    int nExit = -1;  // 0 failed as it should, 1 the read succeeded, 2 it threw
    double fSeconds = 0;
    std::string sErr;
};

// Runs fnRead(sPath) in a child (as nobody when bAsNobody), its stderr captured, for at most 1 s.
Outcome ReadInChild(const std::function<bool(const std::string&)>& fnRead, const std::string& sPath,
                    bool bAsNobody)
{
    int aPipe[2] = {-1, -1};
    EXPECT_EQ(::pipe(aPipe), 0);
    const auto start = std::chrono::steady_clock::now();
    const pid_t nChild = ::fork();
    if (nChild == 0) {
        ::dup2(aPipe[1], STDERR_FILENO);
        ::close(aPipe[0]);
        if (bAsNobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
            ::_exit(3);
        }
        int nExit = 2;
        try {
            nExit = fnRead(sPath) ? 1 : 0;
        } catch (...) {
        }
        ::_exit(nExit);
    }
    ::close(aPipe[1]);
    Outcome outcome;
    pollfd poller{aPipe[0], POLLIN, 0};
    char aBuffer[4096];
    for (;;) {
        const auto nLeft = std::chrono::milliseconds(1000) - (std::chrono::steady_clock::now() - start);
        const int nWait =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(nLeft).count());
        if (nWait <= 0 || ::poll(&poller, 1, nWait) <= 0) {
            break;
        }
        const ssize_t nRead = ::read(aPipe[0], aBuffer, sizeof aBuffer);
        if (nRead <= 0) {
            outcome.bFinished = true;  // the child closed its stderr: it has ended
            break;
        }
        outcome.sErr.append(aBuffer, static_cast<size_t>(nRead));
    }
    outcome.fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!outcome.bFinished) {
        ::kill(nChild, SIGKILL);
    }
    int nStatus = 0;
    ::waitpid(nChild, &nStatus, 0);
    ::close(aPipe[0]);
    outcome.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    return outcome;
}

// Puts the bad input of that kind at sPath; returns false when it cannot be had here.
bool MakeBadInput(Kind kind, const std::string& sPath, const std::string& sGood, const TempFiles& files)
{
    switch (kind) {
        case Kind::Directory:
            return ::mkdir(sPath.c_str(), 0755) == 0;
        case Kind::Fifo:
            return ::mkfifo(sPath.c_str(), 0644) == 0;
        case Kind::Unreadable:
            files.Write(sPath.substr(sPath.rfind('/') + 1), sGood);
            return ::chmod(sPath.c_str(), 0) == 0 && ::chmod(files.Path("").c_str(), 0755) == 0;
        case Kind::SymlinkLoop:
            return ::symlink((sPath + ".other").c_str(), sPath.c_str()) == 0 &&
                   ::symlink(sPath.c_str(), (sPath + ".other").c_str()) == 0;
        case Kind::Empty:
            files.Write(sPath.substr(sPath.rfind('/') + 1), "");
            return true;
        case Kind::Truncated:
            files.Write(sPath.substr(sPath.rfind('/') + 1), sGood.substr(0, sGood.size() / 2));
            return true;
    }
    return false;
}

TEST(BadInputFiles, EveryReaderFailsAtOnceNamingTheFile)
{
    const struct {
        Kind kind;
        const char* szName;
    } aKinds[] = {
        {Kind::Directory, "directory"},      {Kind::Fifo, "FIFO"},   {Kind::Unreadable, "unreadable"},
        {Kind::SymlinkLoop, "symlink loop"}, {Kind::Empty, "empty"}, {Kind::Truncated, "truncated"},
    };
    for (const Reader& reader : Readers()) {
        {
            TempFiles files;  // the good file reads: the failures below are the input's doing
            const Outcome good = ReadInChild(reader.fnRead, files.Write("good", reader.sGood), false);
            EXPECT_EQ(good.nExit, 1) << reader.szName << ": " << good.sErr;
        }
        for (const auto& kind : aKinds) {
            SCOPED_TRACE(std::string(reader.szName) + ", " + kind.szName);
            TempFiles files;
            const std::string sPath = files.Path("input");
            ASSERT_TRUE(MakeBadInput(kind.kind, sPath, reader.sGood, files));
            // Root reads whatever the permissions say: the unreadable file is read as nobody.
            const Outcome outcome =
                ReadInChild(reader.fnRead, sPath, kind.kind == Kind::Unreadable && ::geteuid() == 0);
            EXPECT_TRUE(outcome.bFinished) << "blocked for " << outcome.fSeconds << " s";
            EXPECT_EQ(outcome.nExit, 0)
                << (outcome.nExit == 2 ? "threw" : "did not fail") << ": " << outcome.sErr;
            EXPECT_NE(outcome.sErr.find(sPath), std::string::npos) << outcome.sErr;
            EXPECT_LT(outcome.fSeconds, 1.0);
        }
    }
}

}  // namespace
