/*
 * Finds the engine's per-parameter cells through the PluginProcessor's kernel and reads them with
 * atomic access. liveValue and activity return null when the processor is no PluginProcessor, when
 * it has no kernel, or when the index lies outside the kernel's cell list.
 */
#include "ui/framework/containers/EngineCells.h"

#include "processor/PluginProcessor.h"

#include <atomic>

namespace
{
template <typename Cell>
Cell* cellAt(const std::vector<Cell*>& cells, int parameterIndex) noexcept
{
    return juce::isPositiveAndBelow(parameterIndex, static_cast<int>(cells.size()))
               ? cells[static_cast<std::size_t>(parameterIndex)]
               : nullptr;
}

const DSPKernel* kernelOf(juce::AudioProcessor* processor) noexcept
{
    const auto* pluginProcessor = dynamic_cast<PluginProcessor*>(processor);
    return pluginProcessor != nullptr ? pluginProcessor->kernel.get() : nullptr;
}
} // namespace

namespace EngineCells
{
float* liveValue(juce::AudioProcessor* processor, int parameterIndex) noexcept
{
    const auto* kernel = kernelOf(processor);
    return kernel != nullptr ? cellAt(kernel->liveValues, parameterIndex) : nullptr;
}

std::uint8_t* activity(juce::AudioProcessor* processor, int parameterIndex) noexcept
{
    const auto* kernel = kernelOf(processor);
    return kernel != nullptr ? cellAt(kernel->activityFlags, parameterIndex) : nullptr;
}

float read(float* cell) noexcept
{
    // A relaxed load is enough here: the value must not be torn, but it needs no ordering against
    // other memory.
    return std::atomic_ref<float>(*cell).load(std::memory_order_relaxed);
}

float take(float* cell) noexcept
{
    // Acquire-release, so that whatever the audio thread wrote before the trigger is visible once
    // the trigger is taken.
    return std::atomic_ref<float>(*cell).exchange(0.0f, std::memory_order_acq_rel);
}
} // namespace EngineCells
