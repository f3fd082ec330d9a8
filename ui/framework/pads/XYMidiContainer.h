#pragma once

#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/pads/XYMidiView.h"
#include "ui/framework/pads/XYControlContainer.h"

#include <memory>
#include <string>

// The performance pad's container, with an optional "HOLD" switch on a third parameter in the
// pad's bottom-right corner: with hold off the pad springs back to the middle on release, and
// turning hold off moves it there at the next tick of the editor's timer.
class XYMidiContainer : public XYControlContainer<XYMidiView>
{
public:
    // Without a hold parameter the pad holds and shows no switch.
    XYMidiContainer(ParameterBase* xParameter, Parameter* yParameter, Parameter* holdParameter, std::string titleText);

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    // Null without a hold parameter.
    std::unique_ptr<OnOffContainer> holdButton;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    static constexpr std::size_t holdSlot = 2;
};
