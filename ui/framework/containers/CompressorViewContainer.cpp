/*
 * Hosts a CompressorWindow that draws the transfer curve. attach hands the window the state, a
 * pointer to the entry's live values with how many of them to read, and the host threshold and
 * ratio parameters. On each tick, update repaints only when takeLiveValues reports new values.
 * setColour and resized pass the accent and the content bounds on to the window.
 */
#include "ui/framework/containers/CompressorViewContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/views/ViewBindings.h"

#include <algorithm>

CompressorViewContainer::CompressorViewContainer(ParameterUI* curveEntry, Parameter* threshold, Parameter* ratio,
                                                 std::string titleText)
    : UIContainer(curveEntry, std::move(titleText)), window(std::make_unique<CompressorWindow>()),
      thresholdParameter(threshold), ratioParameter(ratio)
{
    // As in the curve sequencer, this marks the container as one with values to pick up on the
    // editor's ticks.
    hasLiveValues = true;
    window->accentColour = accentColour;
    addAndMakeVisible(*window);
}

void CompressorViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    window->state = &state;
    if (parameter != nullptr)
    {
        window->live = EngineCells::liveValue(&state.processor, parameter->index);
        // An entry with fewer floats than the curve reads feeds only those it has.
        window->liveCount = window->live != nullptr
                                ? std::min<std::size_t>(static_cast<std::size_t>(std::max(parameter->liveValueCount, 0)),
                                                        CompressorWindow::liveValueCount)
                                : 0;
    }
    // The thresholds are looked up even without a live entry, so the curve can be dragged without
    // live values.
    window->thresholdParameter = ViewBindings::findHostParameter(state, thresholdParameter);
    window->ratioParameter = ViewBindings::findHostParameter(state, ratioParameter);
}

void CompressorViewContainer::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    window->accentColour = colour;
    window->repaint();
}

void CompressorViewContainer::update()
{
    if (window->takeLiveValues())
        window->repaint();
}

void CompressorViewContainer::resized()
{
    UIContainer::resized();
    window->setBounds(getContentBounds());
}
