#pragma once
// The most memory this process has held resident at once since it started, in bytes (0 when the
// system cannot say).
#include <cstdint>

uint64_t PeakResidentBytes();
