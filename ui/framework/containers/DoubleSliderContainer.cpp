/*
 * Shows a low and a high frequency parameter on one DoubleSliderView, with slot 0 for the low host
 * value and slot 1 for the high one. attach connects the slots, hands the view both host
 * parameters and places the handles. After that, showHostValue turns each changed host value into
 * a handle position and repaints.
 */
#include "ui/framework/containers/DoubleSliderContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/views/DoubleSliderView.h"

#include <bit>
#include <cstdint>

namespace
{
constexpr std::size_t doubleSliderLowSlot = 0;
constexpr std::size_t doubleSliderHighSlot = 1;
} // namespace

DoubleSliderContainer::DoubleSliderContainer(Parameter* low, Parameter* high, std::string titleText,
                                             const std::vector<float>& values)
    : HostValueContainer(low, std::move(titleText), 2), view(std::make_unique<DoubleSliderView>())
{
    view->lowParameter = low;
    view->highParameter = high;
    view->lowRange = ParameterRangeCopy::of(low);
    view->highRange = ParameterRangeCopy::of(high);
    // Values beyond the view's region colours are ignored, and regions without a value keep their
    // own colours.
    for (std::size_t i = 0; i < values.size() && i < view->regionColours.size(); ++i)
        view->regionColours[i] = juce::Colour(std::bit_cast<std::uint32_t>(values[i]));
    addAndMakeVisible(*view);
}

DoubleSliderContainer::~DoubleSliderContainer() = default;

void DoubleSliderContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    view->state = &state;
    const ParameterRangeCopy* ranges[] = {&view->lowRange, &view->highRange};
    for (const std::size_t slot : {doubleSliderLowSlot, doubleSliderHighSlot})
        if (!ranges[slot]->id.empty())
            listen(slot, state, juce::String::fromUTF8(ranges[slot]->id.c_str()));
    view->lowHostParameter = connection(doubleSliderLowSlot).getHostParameter();
    view->highHostParameter = connection(doubleSliderHighSlot).getHostParameter();
    // The handles stand at their values from the start, not only from the first tick.
    update();
}

void DoubleSliderContainer::showHostValue(std::size_t slot, float value)
{
    // Any slot other than the low one is taken as the high handle.
    if (slot == doubleSliderLowSlot)
        view->lowPosition = DoubleSliderView::positionFromFrequency(value, view->lowRange);
    else
        view->highPosition = DoubleSliderView::positionFromFrequency(value, view->highRange);
    view->repaint();
}

void DoubleSliderContainer::setDimmed(bool shouldBeDimmed)
{
    HostValueContainer::setDimmed(shouldBeDimmed);
    view->dimmed = shouldBeDimmed;
    view->repaint();
}

void DoubleSliderContainer::resized()
{
    HostValueContainer::resized();
    view->setBounds(getContentBounds());
}

void DoubleSliderContainer::mouseDown(const juce::MouseEvent& event)
{
    // Only a right click offers the parameters; other clicks do nothing here.
    if (!event.mods.isRightButtonDown())
        return;
    offerParametersToControlEditor({view->lowParameter, view->highParameter});
}
