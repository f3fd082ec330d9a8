/*
 * Shows one compressor band. The constructor picks two or four host slots from the parameter
 * count, and attach listens to each present parameter by its id. showHostValue stores changed
 * values into the view, and update repaints the view once per tick when either those values or the
 * two live engine floats moved. The multiband container sets live before it calls attach.
 */
#include "ui/framework/containers/MultibandCompressorBandContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/views/ViewBindings.h"

namespace
{
Parameter* bandParameterAt(const std::vector<Parameter*>& parameters, std::size_t index)
{
    return index < parameters.size() ? parameters[index] : nullptr;
}
} // namespace

// Four or more parameters give four slots and fewer give two; missing entries stay null, so an
// empty list yields a band with no parameters to listen to.
MultibandCompressorBandContainer::MultibandCompressorBandContainer(const std::vector<Parameter*>& bandParameters,
                                                                   std::string name)
    : HostValueContainer(bandParameterAt(bandParameters, 0), std::move(name),
                         bandParameters.size() >= 4 ? std::size_t{4} : std::size_t{2}),
      hasRatios(bandParameters.size() >= 4), view(std::make_unique<MultibandCompressorBandView>()),
      lowerThreshold(bandParameterAt(bandParameters, 0)), upperThreshold(bandParameterAt(bandParameters, 1))
{
    if (hasRatios)
    {
        lowerRatio = bandParameterAt(bandParameters, 2);
        upperRatio = bandParameterAt(bandParameters, 3);
    }
    view->setAccentColour(accentColour);
    addAndMakeVisible(*view);
}

void MultibandCompressorBandContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    view->state = &state;
    const Parameter* shown[] = {lowerThreshold, upperThreshold, lowerRatio, upperRatio};
    const std::size_t count = hasRatios ? std::size_t{4} : std::size_t{2};
    // Slot numbers match positions in shown, so slot 2 is the lower ratio; a null parameter leaves
    // its slot without a listener.
    for (std::size_t slot = 0; slot < count; ++slot)
        if (shown[slot] != nullptr)
            listen(slot, state, juce::String::fromUTF8(shown[slot]->id.c_str()));
    view->setThresholdParameters(connection(MultibandCompressorBandView::upperThreshold).getHostParameter(),
                                 connection(MultibandCompressorBandView::lowerThreshold).getHostParameter());
}

void MultibandCompressorBandContainer::showHostValue(std::size_t slot, float value)
{
    // Slots beyond the view's value array are ignored, and an unchanged value flags nothing.
    if (slot < view->values.size() && ViewBindings::differs(value, view->values[slot]))
    {
        view->values[slot] = value;
        hostValueChanged = true;
    }
}

void MultibandCompressorBandContainer::update()
{
    bool changed = false;
    if (live != nullptr)
    {
        // The mark sits at live and the level directly after it.
        const float mark = EngineCells::read(live);
        const float level = EngineCells::read(live + 1);
        if (ViewBindings::differs(mark, view->cachedMark) || ViewBindings::differs(level, view->cachedLevel))
        {
            view->cachedMark = mark;
            view->cachedLevel = level;
            changed = true;
        }
    }
    // Cleared before the base update, so the flag reflects only host values shown during this
    // tick.
    hostValueChanged = false;
    HostValueContainer::update();
    if (changed || hostValueChanged)
        view->repaint();
}

void MultibandCompressorBandContainer::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    view->setAccentColour(colour);
}

void MultibandCompressorBandContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    if (view->dimmed != shouldBeDimmed)
    {
        view->dimmed = shouldBeDimmed;
        view->repaint();
    }
}

void MultibandCompressorBandContainer::resized()
{
    UIContainer::resized();
    view->setBounds(getContentBounds());
}

void MultibandCompressorBandContainer::mouseDown(const juce::MouseEvent& event)
{
    // Only the two thresholds go to the control editor, even when the band has ratios.
    if (event.mods.isRightButtonDown())
        offerParametersToControlEditor({lowerThreshold, upperThreshold});
}
