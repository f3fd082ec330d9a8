/*
 * Puts the chorus plug-in together from the shared effect processor: a chorus DSP kernel, a preset
 * manager over the factory archive built into the binary, and a stereo input and output. The
 * constructor starts the timer for pending changes, and the destructor stops it. The editor is
 * created inside an exception guard, so the host is given either a working editor or none.
 */
#include "ChorusProcessor.h"

#include "editor/ChorusEditor.h"
#include "engine/kernel/ChorusDSPKernel.h"
#include "presets/ExceptionStop.h"
#include "presets/FactoryPresetArchive.h"

namespace
{
std::unique_ptr<PresetManager> makePresetManager()
{
    return std::make_unique<PresetManager>("chprs", FactoryPresetArchive::data, FactoryPresetArchive::size, "Rainbow",
                                           std::make_unique<PresetParser>());
}
} // namespace

juce::AudioProcessor::BusesProperties ChorusProcessor::stereoBuses()
{
    // The true argument means both buses are active by default.
    return BusesProperties()
        .withInput("Input", juce::AudioChannelSet::stereo(), true)
        .withOutput("Output", juce::AudioChannelSet::stereo(), true);
}

ChorusProcessor::ChorusProcessor()
    : EffectProcessor(std::make_unique<ChorusDSPKernel>(), "zfrnchorus", makePresetManager(), stereoBuses())
{
    startTimer(pendingChangesIntervalMs);
}

ChorusProcessor::~ChorusProcessor()
{
    // Stopped here, so that no timer callback arrives while the processor is being torn down.
    stopTimer();
}

juce::AudioProcessorEditor* ChorusProcessor::createEditor()
{
    // A host cannot handle an exception from here: without an editor it shows none.
    juce::AudioProcessorEditor* editor = nullptr;
    // When the constructor does not complete, the assignment never happens and the host gets
    // nullptr.
    runStoppingExceptions([&] { editor = new ChorusEditor(*this); });
    return editor;
}
