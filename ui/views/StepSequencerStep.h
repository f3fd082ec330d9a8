#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/HostValueContainer.h"
#include "ui/views/StepFlash.h"

#include <string>

class Parameter;

// One step of a step sequencer: a bar rising from the bottom to its parameter's normalised
// value. A click switches an active step off and an inactive one to full; a vertical drag sets
// the value from the mouse height. Host changes show at the next tick.
class StepSequencerStep : public HostValueContainer
{
public:
    StepSequencerStep(Parameter* stepParameter, std::string titleText);
    ~StepSequencerStep() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void update() override;

    // The shown value 0..1: the host value snapped to a legal value; 0 without a host parameter.
    float shownProportion() const;

    // Null until attached, or when the state has no such parameter.
    juce::RangedAudioParameter* hostParameter = nullptr;
    juce::Colour colour{0xff00b8f8};
    bool dragged = false;
    // The parameter was above its minimum when the press began.
    bool wasOn = true;
    StepFlash flash;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    HostParameterGesture gesture;
};
