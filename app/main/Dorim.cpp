// The program's entry point: the command line, the data folder, the desktop platform, the game on
// it, and the frame loop.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/DataFolder.h"
#include "app/GameApp.h"
#include "core/FilePaths.h"
#include "core/InstanceLock.h"
#include "core/Resources.h"
#include "platform/sdl/SdlPlatform.h"

// Set by the build: the data folder relative to the installed program's folder, and its absolute
// place under the install prefix.
#ifndef DORIM_DATA_FROM_PROGRAM
#define DORIM_DATA_FROM_PROGRAM "../share/dorim/data"
#endif
#ifndef DORIM_INSTALLED_DATA_DIR
#define DORIM_INSTALLED_DATA_DIR "/usr/local/share/dorim/data"
#endif
#ifndef DORIM_VERSION
#define DORIM_VERSION "0"
#endif

namespace {

constexpr const char* kUsage =
    "Usage: dorim [OPTION]\n"
    "A 3D game of sets and runs for one player against one to three computer players.\n"
    "\n"
    "  -h, --help      show this help and exit\n"
    "  -v, --version   show the version and exit\n"
    "\n"
    "In the game, Esc opens the menu and F2 the display settings. See dorim(6).\n";

constexpr const char* kAlreadyRunning = "Dorim is already running.";

enum class Command { Play, Help, Version, Wrong };

Command ReadCommandLine(int nArgs, char** ppArgs, const char** pszWrong)
{
    if (nArgs <= 1) {
        return Command::Play;
    }
    const char* szArg = ppArgs[1];
    if (nArgs == 2 && (std::strcmp(szArg, "-h") == 0 || std::strcmp(szArg, "--help") == 0)) {
        return Command::Help;
    }
    if (nArgs == 2 && (std::strcmp(szArg, "-v") == 0 || std::strcmp(szArg, "--version") == 0)) {
        return Command::Version;
    }
    *pszWrong = nArgs == 2 ? szArg : ppArgs[2];
    return Command::Wrong;
}

// The build tree keeps the data beside the program; an installed program finds it from its own
// place first, so a moved install still works, then at the prefix it was installed with.
std::vector<std::string> DataCandidates()
{
    std::vector<std::string> aFolders;
    const std::string sProgramFolder = ProgramFolder();
    if (!sProgramFolder.empty()) {
        aFolders.push_back(JoinPath(sProgramFolder, "data"));
        aFolders.push_back(NormalPath(JoinPath(sProgramFolder, DORIM_DATA_FROM_PROGRAM)));
    }
    aFolders.push_back(DORIM_INSTALLED_DATA_DIR);
    return aFolders;
}

}  // namespace

int main(int nArgs, char** ppArgs)
{
    const char* szWrong = "";
    switch (ReadCommandLine(nArgs, ppArgs, &szWrong)) {
        case Command::Help:
            std::fputs(kUsage, stdout);
            return 0;
        case Command::Version:
            std::printf("dorim %s\n", DORIM_VERSION);
            return 0;
        case Command::Wrong:
            std::fprintf(stderr, "dorim: unknown option '%s'\n%s", szWrong, kUsage);
            return 2;
        case Command::Play:
            break;
    }

    std::string sError;
    std::string sNote;
    if (!DataFolder::Enter(DataCandidates(), &sError, &sNote)) {
        std::fprintf(stderr, "Dorim: %s\n", sError.c_str());
        return 1;
    }
    if (!sNote.empty()) {
        std::fprintf(stderr, "Dorim: %s\n", sNote.c_str());
    }

    size_t nResources = 0;
    const ResourceEntry* pResources = GetEmbeddedResources(&nResources);
    SetResourceTable(pResources, nResources);

    SdlPlatform platform;
    // Before the game reads or writes a thing in its settings folder: a second copy on the same
    // folder says so, touches nothing and ends.
    InstanceLock lock;
    const std::string sSettings = platform.GetSettingsStore().GetFolder();
    std::string sLockWhy;
    switch (sSettings.empty() ? InstanceLock::Result::Held : lock.Take(sSettings, &sLockWhy)) {
        case InstanceLock::Result::HeldElsewhere:
            std::fprintf(stderr, "%s\n", kAlreadyRunning);
            platform.ShowNoticeWindow(kAlreadyRunning);
            return 2;
        case InstanceLock::Result::Failed:
            std::fprintf(stderr,
                         "Dorim: cannot lock the settings folder %s (%s); a second copy of the game there "
                         "would not be noticed\n",
                         sSettings.c_str(), sLockWhy.c_str());
            break;
        case InstanceLock::Result::Held:
            break;
    }
    GameApp app(platform);
    // A window or device that cannot be made is a failure the caller must see: exit non-zero.
    // The platform has named it already, in one line.
    if (Failed(app.Create())) {
        return 1;
    }
    return app.Run();
}
