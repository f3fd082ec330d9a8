/*
 * Right presses never reach the slider, so they never move it and stay with the container.
 */
#include "ui/framework/containers/CustomSlider.h"

void CustomSlider::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        juce::Slider::mouseDown(event);
}
