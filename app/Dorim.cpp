// The program's entry point: the game on the desktop port.
#include <cstddef>

#include "app/GameApp.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlPlatform.h"

int main()
{
    size_t nResources = 0;
    const ResourceEntry* pResources = GetEmbeddedResources(&nResources);
    SetResourceTable(pResources, nResources);

    SdlPlatform platform;
    GameApp app(platform);
    if (Failed(app.Create())) {
        return 1;  // the window or the device could not be made
    }
    return app.Run();
}
