/*
 * Supplies a minimal audio processor for UI tests whose only working part is a value-tree state
 * with one host parameter, "Flags", stepped in whole numbers from 0 to 7 and recorded in an undo
 * manager. A free function builds the matching engine-side Parameter with the same bounds. The
 * audio, program and state methods are empty stubs, so the processor makes no sound and saves
 * nothing. Tests reach the parameter through the public state and undoManager members.
 */
#pragma once

#include "engine/parameters/Parameter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace ui_test
{
// A processor with one stepped host parameter of three bits, "Flags" (0..7), with undo.
class FlagsProcessor : public juce::AudioProcessor
{
public:
    FlagsProcessor() : state(*this, &undoManager, "Parameters", makeLayout()) {}

    const juce::String getName() const override { return "Flags"; }
    void prepareToPlay(double, int) override {}
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
    using juce::AudioProcessor::processBlock;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return {}; }
    void changeProgramName(int, const juce::String&) override {}
    void getStateInformation(juce::MemoryBlock&) override {}
    void setStateInformation(const void*, int) override {}

    // Declared before state, so it already exists when state's constructor receives its address,
    // and it is destroyed after state.
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState state;

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout makeLayout()
    {
        return {std::make_unique<juce::AudioParameterFloat>(juce::ParameterID("Flags", 1), "Flags",
                                                            juce::NormalisableRange<float>(0.0f, 7.0f, 1.0f), 0.0f)};
    }
};

// The engine-side description of "Flags".
inline Parameter makeFlagsParameter()
{
    ParameterRangeTemplate range;
    range.minimum = 0.0f;
    range.maximum = 7.0f;
    range.unit = 1;
    range.flags = 2;
    return Parameter(0, "Flags", range, 0.0f);
}
} // namespace ui_test
