#pragma once
// What the game asked of the silent sound manager, and the failures a test wants it to report.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Status.h"

struct SilentSoundLog {
    Status nInitializeResult = S_OK;  // a failure here makes Initialize fail
    bool bResourceMissing = false;    // CreateSegmentFromResource then finds nothing
    // The WAVE resources that exist, as the game's build embeds them.
    std::vector<std::string> aResources = {"Bounce", "Take", "PutDown", "Win", "Loss"};

    int32_t nInitializeCalls = 0;
    int32_t nChannels = 0;
    int32_t nDefaultPathType = 0;
    std::string sSearchDirectory;
    std::string sResourceName;
    std::string sResourceType;
    int32_t nSegmentsLoaded = 0;
    int32_t nPlays = 0;
    std::map<std::string, int32_t> playsByName;  // by the resource name the sound was loaded from
    uint32_t nLastPlayFlags = 0;
    int32_t nLiveManagers = 0;
    int32_t nLiveSegments = 0;
};
