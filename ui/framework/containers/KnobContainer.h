#pragma once

#include "ui/framework/containers/SliderContainer.h"

class ParameterUI;

// A rotary knob; it can carry an indicator lamp that lights when the engine triggers it
// through a UI-only entry and then fades out.
class KnobContainer : public SliderContainer
{
public:
    KnobContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);

    void paint(juce::Graphics& g) override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void update() override;

    // Null unless the design gives the knob an indicator.
    ParameterUI* indicatorParameter = nullptr;
    // The engine's trigger cell for the indicator; consumed (set back to 0) here.
    float* indicatorValue = nullptr;
    // Brightness of the lamp.
    float indicatorLevel = 0.0f;

private:
    void updateIndicator();
};
