#pragma once

#include "engine/parameters/ParameterList.h"

// Indices of the chorus's entries in its by-index table.
namespace ChorusParameter
{
inline constexpr int dryWet = 0;
inline constexpr int inputGain = 1;
inline constexpr int inputFilterResonance = 2;
inline constexpr int inputFilterFrequency = 3;
inline constexpr int inputFilterType = 4;
inline constexpr int delayTime = 5;
inline constexpr int delayLineCount = 6;
inline constexpr int delayLinesOffset = 7;
inline constexpr int stereoWidth = 8;
inline constexpr int feedback = 9;
inline constexpr int modulationRate = 10;
inline constexpr int equalDepths = 11;
inline constexpr int modulationDepthLeft = 12;
inline constexpr int modulationDepthRight = 13;
inline constexpr int oscilloscope = 14; // editor only
inline constexpr int count = 15;
} // namespace ChorusParameter

// The chorus's fourteen host parameters and its editor-only oscilloscope entry.
class ChorusParameterList : public ParameterList
{
public:
    ChorusParameterList();

    std::vector<int64_t> getParameterSelection() const override;
    std::vector<int64_t> getRandomiseExclusions() const override;
    bool getSelectionFlag() const override;
};
