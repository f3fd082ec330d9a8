#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

// The engine's live-value and activity cells for a parameter index, reached through the
// processor that owns the parameter state; null when the engine publishes none.
namespace EngineCells
{
float* liveValue(juce::AudioProcessor* processor, int parameterIndex) noexcept;
std::uint8_t* activity(juce::AudioProcessor* processor, int parameterIndex) noexcept;

// A live value the audio thread may be writing at the same time.
float read(float* cell) noexcept;
// Takes a trigger the audio thread left in the cell, leaving 0 in its place in one step, so a
// trigger written meanwhile is never wiped out unseen.
float take(float* cell) noexcept;
} // namespace EngineCells
