// The browser's entry point: the data folder the page preloaded, the platform on the page's canvas,
// the game on it, and the frame loop handed to the browser. The page keeps the game for its whole
// life (the loop never returns), so both live on the heap and are never destroyed.
#include <cstdio>
#include <string>

#include "app/DataFolder.h"
#include "app/GameApp.h"
#include "core/Resources.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

constexpr const char* kPreloadedData = "/data";  // where the page's data package unpacks

}  // namespace

int main()
{
    std::string sError;
    std::string sNote;
    if (!DataFolder::Enter({kPreloadedData}, &sError, &sNote)) {
        std::fprintf(stderr, "Dorim: %s\n", sError.c_str());
        return 1;
    }
    if (!sNote.empty()) {
        std::fprintf(stderr, "Dorim: %s\n", sNote.c_str());
    }
    size_t nResources = 0;
    const ResourceEntry* pResources = GetEmbeddedResources(&nResources);
    SetResourceTable(pResources, nResources);

    auto* pPlatform = new SdlPlatform();
    auto* pApp = new GameApp(*pPlatform);
    // The platform has named a failure to make the canvas's device already, in one line.
    if (Failed(pApp->Create())) {
        return 1;
    }
    return pApp->Run();
}
