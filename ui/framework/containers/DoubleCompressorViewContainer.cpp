/*
 * Wires a DoubleCompressorWindow to two threshold host parameters and an optional live input
 * level. attach gives the window the state, the host thresholds and the level pointer, then calls
 * takeValues once so the first paint shows current values. update repaints only when takeValues
 * reports a change, and a right click offers both thresholds to the control editor.
 */
#include "ui/framework/containers/DoubleCompressorViewContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/views/ViewBindings.h"

DoubleCompressorViewContainer::DoubleCompressorViewContainer(ParameterUI* levelEntry, Parameter* upper,
                                                             Parameter* lower, std::string titleText)
    : UIContainer(levelEntry, std::move(titleText)), window(std::make_unique<DoubleCompressorWindow>()),
      upperThreshold(upper), lowerThreshold(lower)
{
    hasLiveValues = true;
    // The window reads showLevel through a pointer, so changing the member needs no call into the
    // window.
    window->showLevel = &showLevel;
    window->accentColour = accentColour;
    addAndMakeVisible(*window);
}

void DoubleCompressorViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    window->state = &state;
    window->setThresholdParameters(ViewBindings::findHostParameter(state, upperThreshold),
                                   ViewBindings::findHostParameter(state, lowerThreshold));
    // Only an entry that publishes live values sets the level pointer; otherwise liveLevel keeps
    // whatever it held before, null at first.
    if (parameter != nullptr && parameter->liveValueCount > 0)
        liveLevel = EngineCells::liveValue(&state.processor, parameter->index);
    window->liveLevel = liveLevel;
    window->takeValues();
}

void DoubleCompressorViewContainer::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    window->accentColour = colour;
    window->repaint();
}

void DoubleCompressorViewContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    // The window repaints only when the dimmed state actually changes.
    if (window->dimmed != shouldBeDimmed)
    {
        window->dimmed = shouldBeDimmed;
        window->repaint();
    }
}

void DoubleCompressorViewContainer::update()
{
    if (window->takeValues())
        window->repaint();
}

void DoubleCompressorViewContainer::resized()
{
    UIContainer::resized();
    window->setBounds(getContentBounds());
}

void DoubleCompressorViewContainer::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        offerParametersToControlEditor({upperThreshold, lowerThreshold});
}
