/*
 * Frames the multi-curve picture inside the container's margins and drives it from the editor's
 * timer. setDelayTime may come from any thread and only flags a repaint. update turns that flag
 * into a repaint on the UI thread, then steps the picture a frame.
 */
#include "ui/framework/containers/MultiOscilloscopeContainer.h"

MultiOscilloscopeContainer::MultiOscilloscopeContainer(ParameterBase* shownParameter, std::string titleText)
    : UIContainer(shownParameter, std::move(titleText)), curves(std::make_unique<MultiCurvesComponent>())
{
    addAndMakeVisible(*curves);
    hasLiveValues = true;
}

void MultiOscilloscopeContainer::attach(juce::AudioProcessorValueTreeState&) {}

void MultiOscilloscopeContainer::setDelayTime(float delayTimeMs)
{
    // exchange stores the new delay and returns the old one in a single atomic step, so only an
    // actual change flags a repaint.
    if (curves->delayTime.exchange(delayTimeMs) != delayTimeMs)
        needsRepaint = true;
}

void MultiOscilloscopeContainer::update()
{
    if (needsRepaint.exchange(false))
        repaint();
    curves->advanceFrame();
}

void MultiOscilloscopeContainer::resized()
{
    UIContainer::resized();
    const float left = getMarginLeft();
    const float top = getMarginTop();
    // The top margin, not the right one, comes off the width.
    curves->setBounds(static_cast<int>(left), static_cast<int>(top),
                      static_cast<int>(static_cast<float>(getWidth()) - (top + left)),
                      static_cast<int>(static_cast<float>(getHeight()) - (top + getMarginBottom())));
}
