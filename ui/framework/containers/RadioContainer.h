#pragma once

#include "ui/framework/containers/HostValueContainer.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include <memory>
#include <string>
#include <vector>

// One toggle per choice of a stepped parameter, exactly one on. Host changes show at the next
// tick of the editor's timer; a click writes the button's value as a new undo step.
class RadioContainer : public HostValueContainer
{
public:
    // One button per option; without options, one per integer value of a parameter with a
    // display-text function.
    RadioContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);
    ~RadioContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;

    // The parameter runs 0..1 and the buttons divide it evenly; else the value is the index.
    bool proportional = false;
    // Declared before the buttons, so the buttons go first.
    ButtonLookAndFeel buttonLookAndFeel;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    // In the vertical layout, buttons no wider than the body is high.
    bool squareButtons = false;
    // Side by side instead of stacked.
    bool horizontal = false;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    void addChoiceButton(const juce::String& text);
    void buttonClicked(std::size_t index);
    // The parameter value button index stands for.
    float valueOfButton(std::size_t index) const;
};
