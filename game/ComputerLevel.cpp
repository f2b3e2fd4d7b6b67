/*
 * Keeps one program-wide level in an atomic, so that any thread can set or read it without a lock.
 */
#include "game/ComputerLevel.h"

#include <atomic>

namespace {
std::atomic<ComputerLevel> g_NewBoardLevel{ComputerLevel::Classic};
}

void SetComputerLevel(ComputerLevel level)
{
    g_NewBoardLevel.store(level);
}

ComputerLevel GetComputerLevel()
{
    return g_NewBoardLevel.load();
}

const char* ComputerLevelName(ComputerLevel level)
{
    return level == ComputerLevel::Strong ? "Strong" : "Classic";
}
