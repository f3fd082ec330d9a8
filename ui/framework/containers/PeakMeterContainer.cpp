/*
 * Points a peak-meter view at the engine's live values when attached. On each timer update it
 * copies any changed levels into the view's cache, and repaints only when a level, the stereo flag
 * or the pulse calls for it.
 */
#include "ui/framework/containers/PeakMeterContainer.h"

#include "engine/parameters/ParameterBase.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/views/PeakMeterView.h"

#include <cmath>

PeakMeterContainer::PeakMeterContainer(ParameterBase* shownParameter, std::string titleText)
    : UIContainer(shownParameter, std::move(titleText)), view(std::make_unique<PeakMeterView>())
{
    hasLiveValues = true;
    addAndMakeVisible(*view);
}

PeakMeterContainer::~PeakMeterContainer() = default;

void PeakMeterContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    if (parameter == nullptr)
        return;
    view->live = EngineCells::liveValue(&state.processor, parameter->index);
    // A missing live pointer gives a count of zero, so update reads nothing.
    view->liveCount = view->live != nullptr ? parameter->liveValueCount : 0;
}

void PeakMeterContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    view->accentColour = colour;
    view->repaint();
}

void PeakMeterContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    view->dimmed = shouldBeDimmed;
    view->repaint();
}

void PeakMeterContainer::resized()
{
    UIContainer::resized();
    view->setBounds(getContentBounds());
}

void PeakMeterContainer::update()
{
    bool changed = false;
    // The stereo flag is compared with the last value seen, so a switch repaints even when the
    // levels are unchanged.
    if (view->stereo != view->lastStereo)
    {
        view->lastStereo = view->stereo;
        changed = true;
    }
    // Reads as many channels as the view shows or the engine publishes, whichever is fewer.
    if (view->live != nullptr)
        for (int i = 0; i < view->shownChannels() && i < view->liveCount; ++i)
        {
            const float live = EngineCells::read(view->live + i);
            auto& cached = view->cached[static_cast<std::size_t>(i)];
            // A value that stays NaN is no change: it draws nothing either way.
            const bool same = live == cached || (std::isnan(live) && std::isnan(cached));
            if (!same)
            {
                cached = live;
                changed = true;
            }
        }
    if (!changed && !view->pulse)
        return;
    view->repaint();
    // The counter advances only on frames that repaint.
    ++view->frameCounter;
}
