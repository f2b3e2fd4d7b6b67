// The program's entry point: the desktop platform, the game on it, and the frame loop.
#include <cstdio>

#include "app/GameApp.h"
#include "core/Resources.h"
#include "platform/sdl/SdlPlatform.h"

int main()
{
    size_t nResources = 0;
    const ResourceEntry* pResources = GetEmbeddedResources(&nResources);
    SetResourceTable(pResources, nResources);

    SdlPlatform platform;
    GameApp app(platform);
    // A window or device that cannot be made is a failure the caller must see: exit non-zero.
    if (Failed(app.Create())) {
        std::fprintf(stderr, "dorim: the game window could not be created\n");
        return 1;
    }
    return app.Run();
}
