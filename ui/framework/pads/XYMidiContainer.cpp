/*
 * Adds an optional hold switch to the performance pad's container, listening on a third slot.
 * attach binds the pad's axes, then the switch, then listens on the hold slot and copies the
 * current hold state into the view without writing any parameter. Later reports on that slot
 * change the view only when hold differs; other slots go to the base. Colour, dimming and updates
 * are passed on to the switch when it exists.
 */
#include "ui/framework/pads/XYMidiContainer.h"

#include "engine/parameters/Parameter.h"

#include <cmath>

namespace
{
bool midiPadHoldsAt(float value)
{
    // Rounds to the nearest integer: 0.4 does not hold, 0.6 does.
    return std::lround(value) != 0;
}
} // namespace

XYMidiContainer::XYMidiContainer(ParameterBase* xParameter, Parameter* yParameter, Parameter* holdParameter,
                                 std::string titleText)
    : XYControlContainer(xParameter, yParameter, titleText, holdSlot + 1)
{
    // Without a hold parameter the view keeps the hold that XYMidiView sets when it is built.
    if (holdParameter == nullptr)
        return;
    holdButton = std::make_unique<OnOffContainer>(holdParameter, std::move(titleText),
                                                  std::vector<std::string>{"HOLD", "HOLD"});
    holdButton->hideTitle();
    // The corner is small: the switch fills it.
    holdButton->marginLeft = holdButton->marginRight = holdButton->marginTop = holdButton->marginBottom = false;
    holdButton->setColour(accentColour);
    addAndMakeVisible(*holdButton);
}

void XYMidiContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    XYControlContainerBase::attach(state);
    // A switch without a parameter is neither attached nor listened to.
    if (holdButton == nullptr || holdButton->parameter == nullptr)
        return;
    holdButton->attach(state);
    // Opening the editor changes no parameter: the pad only takes the hold state over. The
    // listener's first report then finds nothing to change.
    if (listen(holdSlot, state, juce::String::fromUTF8(holdButton->parameter->id.c_str())))
        view->hold = midiPadHoldsAt(connection(holdSlot).currentValue());
}

void XYMidiContainer::showHostValue(std::size_t slot, float value)
{
    if (slot != holdSlot)
    {
        XYControlContainerBase::showHostValue(slot, value);
        return;
    }
    // On the editor's timer, whichever thread switched hold off: the pad then returns to the
    // middle and sets both parameters there.
    if (const bool holds = midiPadHoldsAt(value); holds != view->hold)
    {
        view->setHold(holds);
        view->needsRepaint = true;
    }
}

void XYMidiContainer::update()
{
    XYControlContainerBase::update();
    if (holdButton != nullptr)
        holdButton->update();
}

void XYMidiContainer::setColour(juce::Colour colour)
{
    XYControlContainerBase::setColour(colour);
    if (holdButton != nullptr)
        holdButton->setColour(colour);
}

void XYMidiContainer::setDimmed(bool shouldBeDimmed)
{
    XYControlContainerBase::setDimmed(shouldBeDimmed);
    if (holdButton != nullptr)
        holdButton->setDimmed(shouldBeDimmed);
}

void XYMidiContainer::resized()
{
    XYControlContainerBase::resized();
    if (holdButton == nullptr)
        return;
    const float padLeft = getMarginLeft();
    const float padTop = getTitleHeight() + getMarginTop();
    const float padWidth = static_cast<float>(getWidth()) - getMarginLeft() - getMarginRight();
    const float padHeight = static_cast<float>(getHeight()) - getTitleHeight() - getMarginTop() - getMarginBottom();
    // The switch takes the pad's bottom-right corner, a tenth of its width and 15% of its height:
    // on a 200 x 100 pad that is 20 x 15 at (180, 85) from the pad's top-left.
    holdButton->setBounds(static_cast<int>(padLeft + 0.9f * padWidth), static_cast<int>(padTop + 0.85f * padHeight),
                          static_cast<int>(0.1f * padWidth), static_cast<int>(0.15f * padHeight));
}
