#pragma once

#include "ui/framework/containers/HostValueContainer.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include <memory>
#include <string>
#include <vector>

// One toggle on a stepped host parameter. Host changes show at the next tick of the editor's
// timer; a click writes 1 or 0 as a new undo step.
class OnOffContainer : public HostValueContainer
{
public:
    // Two options caption the on and the off state, one option both.
    OnOffContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);
    ~OnOffContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    // The click action.
    virtual void toggle();
    // Whether the toggle shows on for a value of the host parameter.
    virtual bool isOnAt(float value) const;

    // Declared before the button, so the button goes first.
    ButtonLookAndFeel buttonLookAndFeel;
    std::unique_ptr<juce::ToggleButton> button;
    // A centred square of a third of the width (the depth-link toggle).
    bool compact = false;

protected:
    void showHostValue(std::size_t slot, float value) override;
};
