// The desktop has no page around its window: the status line is only drawn.
#include "platform/sdl/SdlPlatform.h"

void SdlPlatform::AnnounceStatus(const std::string& /*sText*/) {}
