/*
 * Wraps a waveshaper window in a control. It forwards colour and dimming into the window, gives
 * the window the host state and, on attach, the host parameters behind its two drag parameters. It
 * sizes the window to fill the margins.
 */
#include "ui/framework/containers/WaveshaperViewContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/views/ViewBindings.h"

#include <algorithm>

WaveshaperViewContainer::WaveshaperViewContainer(Parameter* shownParameter, std::string titleText,
                                                 Parameter* vertical, Parameter* horizontal)
    : UIContainer(shownParameter, std::move(titleText)),
      window(std::make_unique<WaveshaperWindow>(vertical, horizontal))
{
    // The window starts with the default accent, because setColour has not run yet at
    // construction.
    window->curveColour = accentColour;
    addAndMakeVisible(*window);
}

void WaveshaperViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    window->state = &state;
    // The host lookups run only when both drag parameters exist. Without them the window keeps the
    // host pointers it already had, and only the state is set.
    if (window->verticalParameter != nullptr && window->horizontalParameter != nullptr)
    {
        window->verticalHost = ViewBindings::findHostParameter(state, window->verticalParameter);
        window->horizontalHost = ViewBindings::findHostParameter(state, window->horizontalParameter);
    }
}

void WaveshaperViewContainer::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    window->curveColour = colour;
    window->repaint();
}

void WaveshaperViewContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    // Repaints only when the dimmed state really changes, unlike setColour, which repaints on
    // every call.
    if (window->curveDimmed != shouldBeDimmed)
    {
        window->curveDimmed = shouldBeDimmed;
        window->repaint();
    }
}

void WaveshaperViewContainer::resized()
{
    UIContainer::resized();
    // From the top margin, not below the title.
    const float left = getMarginLeft();
    const float top = getMarginTop();
    const float width = static_cast<float>(getWidth()) - left - getMarginRight();
    const float height = static_cast<float>(getHeight()) - top - getMarginBottom();
    // The window covers any title band too. For a 120 by 80 container with margin width 4 it gets
    // (4, 8, 112, 64), each size clamped at 0.
    window->setBounds(static_cast<int>(left), static_cast<int>(top), std::max(0, static_cast<int>(width)),
                      std::max(0, static_cast<int>(height)));
}
