/*
 * Extends the XY container with a third slot for the stop parameter: the base gets stopSlot + 1
 * slots, attach binds the stop axis to that slot, and a host change there only flags the view for
 * repainting instead of moving the pad.
 */
#include "ui/framework/pads/TimeStopXYControlContainer.h"

TimeStopXYControlContainer::TimeStopXYControlContainer(ParameterBase* xParameter, Parameter* yParameter,
                                                       Parameter* stopParameter, std::string titleText)
    : XYControlContainer(xParameter, yParameter, std::move(titleText), stopSlot + 1)
{
    view->setStopParameter(stopParameter);
}

TimeStopXYControlContainer::~TimeStopXYControlContainer()
{
    // Resets the stop to 0 if this view had set it, so a pressed pad going away cannot leave the
    // stop on.
    view->releaseStop();
}

void TimeStopXYControlContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    XYControlContainerBase::attach(state);
    if (view->stopAxis != nullptr)
        bind(stopSlot, *view->stopAxis, state);
}

void TimeStopXYControlContainer::showHostValue(std::size_t slot, float value)
{
    if (slot == stopSlot)
        view->needsRepaint = true;
    else
        XYControlContainerBase::showHostValue(slot, value);
}
