#pragma once

#include <cstdint>

// The longest sub-block one render call handles; every engine buffer holds this many samples.
inline constexpr uint64_t maxSubBlockSamples = 4096;
inline constexpr int engineBufferLength = static_cast<int>(maxSubBlockSamples);
