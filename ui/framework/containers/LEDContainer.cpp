/*
 * Drives an LEDView from engine cells. attach points the view at its entry's live values and their
 * count. Each update refreshes the lamps and repaints only when one changed. In follow mode each
 * lamp copies its cell. In flash mode a positive cell is taken as a trigger that sets the lamp,
 * while a lit lamp without a trigger fades.
 */
#include "ui/framework/containers/LEDContainer.h"

#include "engine/parameters/ParameterBase.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/views/LEDView.h"

#include <algorithm>
#include <cmath>

LEDContainer::LEDContainer(ParameterBase* shownParameter, std::string titleText)
    : UIContainer(shownParameter, std::move(titleText)), view(std::make_unique<LEDView>())
{
    // This is set before attach, so the container is ticked even when no cell is found;
    // refreshLamps then returns false each time.
    hasLiveValues = true;
    addAndMakeVisible(*view);
}

LEDContainer::~LEDContainer() = default;

void LEDContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    if (parameter == nullptr)
        return;
    view->live = EngineCells::liveValue(&state.processor, parameter->index);
    // With no cell the count is 0, so neither lamp loop reads through the null pointer.
    view->liveCount = view->live != nullptr ? parameter->liveValueCount : 0;
}

void LEDContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    view->accentColour = colour;
    view->repaint();
}

void LEDContainer::resized()
{
    UIContainer::resized();
    view->setBounds(getContentBounds());
}

float LEDContainer::fadedLevel(float level) noexcept
{
    // The step taken off grows as the level falls: 0.12 at 1, about 0.68 near 0.52. The max ends
    // the fade at 0 instead of going negative.
    return std::max(0.0f, level - (1.2f - level * level * level * level) * 0.6f);
}

bool LEDContainer::followLiveValues()
{
    bool changed = false;
    // Lamps past the live count, or cells past the lamp array, are left alone.
    for (std::size_t i = 0; i < view->lampValues.size() && static_cast<int>(i) < view->liveCount; ++i)
    {
        const float live = EngineCells::read(view->live + i);
        auto& lamp = view->lampValues[i];
        // NaN never equals itself, so two NaNs count as unchanged; otherwise a NaN cell would
        // repaint on every tick.
        if (live != lamp && !(std::isnan(live) && std::isnan(lamp)))
        {
            lamp = live;
            changed = true;
        }
    }
    return changed;
}

bool LEDContainer::flashOnTriggers()
{
    bool changed = false;
    for (std::size_t i = 0; i < view->lampValues.size() && static_cast<int>(i) < view->liveCount; ++i)
    {
        float* cell = view->live + i;
        auto& lamp = view->lampValues[i];
        // Only a positive value is a trigger; taking it leaves 0 for the next one.
        const float trigger = EngineCells::read(cell) > 0.0f ? EngineCells::take(cell) : 0.0f;
        // An infinite value taken from the cell fails isfinite and fades the lamp like a tick
        // without a trigger.
        if (std::isfinite(trigger) && trigger > 0.0f)
            // Brighter than full looks the same, and the fade only comes down from 1.
            lamp = std::min(trigger, 1.0f);
        else if (lamp > 0.0f)
            lamp = fadedLevel(lamp);
        else
            continue;
        changed = true;
    }
    return changed;
}

bool LEDContainer::refreshLamps()
{
    if (view->live == nullptr || view->lampValues.empty())
        return false;
    // Follow mode and flash mode are chosen per view by its flash flag.
    return view->flash ? flashOnTriggers() : followLiveValues();
}

void LEDContainer::update()
{
    if (refreshLamps())
        view->repaint();
}
