#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

// The engine's live-value and activity cells for a parameter index, reached through the
// processor that owns the parameter state; null when the engine publishes none.
namespace EngineCells
{
float* liveValue(juce::AudioProcessor* processor, int parameterIndex) noexcept;
std::uint8_t* activity(juce::AudioProcessor* processor, int parameterIndex) noexcept;
} // namespace EngineCells
