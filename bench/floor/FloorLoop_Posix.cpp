/*
 * Forwards the desktop's window and repaint loop to the FloorWindow helpers and leaves mesh
 * reading to the loading threads.
 */
#include "bench/floor/FloorLoop.h"

#include "tests/perf/FloorWindow.h"

bool FloorReadsMeshesFirst()
{
    return false;
}

SDL_Window* OpenSceneFloorWindow()
{
    return OpenFloorWindow("Dorim scene floor");
}

void PresentSceneFloor(const std::function<void()>& fnPresent, const std::function<void()>& fnKey)
{
    PresentUntilClosed(fnPresent, fnKey);
}
