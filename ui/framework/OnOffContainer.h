#pragma once

#include "HostParameterConnection.h"
#include "UIContainer.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// One toggle on a stepped host parameter. Host changes are stored by the listener (any thread)
// and shown at the next tick of the editor's timer; a click writes 1 or 0 as a new undo step.
class OnOffContainer : public UIContainer, public juce::AudioProcessorValueTreeState::Listener
{
public:
    // Two options caption the on and the off state, one option both.
    OnOffContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);
    ~OnOffContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;
    // The click action.
    virtual void toggle();

    void parameterChanged(const juce::String& parameterID, float newValue) override;

    // Declared before the button, so the button goes first.
    ButtonLookAndFeel buttonLookAndFeel;
    std::unique_ptr<juce::ToggleButton> button;
    // A centred square of a third of the width (the depth-link toggle).
    bool compact = false;
    std::atomic<bool> pending{false};
    std::atomic<bool> isOn{false};

protected:
    HostParameterConnection connection{*this};
};
