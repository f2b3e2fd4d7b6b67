#pragma once
// Writing pictures to disk. Each returns false (with a stderr line naming the file) on failure.
#include <string>

#include "tools/lib/Image.h"

bool WriteJpeg(const Image& image, const std::string& sPath, int nQuality);
bool WritePng(const Image& image, const std::string& sPath);
