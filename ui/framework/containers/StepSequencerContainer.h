#pragma once

#include "ui/framework/containers/UIContainer.h"

#include <memory>
#include <string>
#include <vector>

class Parameter;
class StepSequencerStep;

// A row of step bars, one per parameter, of which the first visibleSteps are laid out, each
// visibleSteps-th of the width. The steps handle every click themselves, a right click
// included; the row follows host changes and preset loads on the editor's ticks.
class StepSequencerContainer : public UIContainer
{
public:
    StepSequencerContainer(Parameter* first, std::vector<Parameter*> extra, std::string titleText);
    ~StepSequencerContainer() override;

    // The steps offer their own parameters.
    void mouseDown(const juce::MouseEvent&) override {}
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    // The steps take the section's colour.
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    std::vector<std::unique_ptr<StepSequencerStep>> steps;
    int visibleSteps = 16;
};
