/*
 * Makes the slider a rotary knob with an optional indicator lamp. attach finds the engine cell of
 * the indicator's entry. Each update follows the slider's live value and then reads that cell: it
 * takes a positive trigger or fades the lamp. paint draws the lamp as a dot near the knob's upper
 * right corner.
 */
#include "ui/framework/containers/KnobContainer.h"

#include "engine/parameters/ParameterBase.h"
#include "ui/framework/containers/EngineCells.h"

#include <algorithm>
#include <atomic>

KnobContainer::KnobContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options)
    : SliderContainer(shownParameter, std::move(titleText), std::move(options))
{
    slider->setSliderStyle(juce::Slider::RotaryHorizontalVerticalDrag);
}

void KnobContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    SliderContainer::attach(state);
    if (indicatorParameter == nullptr)
        return;
    indicatorValue = EngineCells::liveValue(&state.processor, indicatorParameter->index);
    // The indicator cell alone is enough for the editor to tick this knob, even when the slider
    // has no live value of its own.
    hasLiveValues = hasLiveValues || indicatorValue != nullptr;
}

void KnobContainer::update()
{
    followLiveValue();
    updateIndicator();
}

void KnobContainer::updateIndicator()
{
    if (indicatorValue == nullptr)
        return;

    std::atomic_ref<float> trigger(*indicatorValue);
    const float triggered = trigger.load(std::memory_order_relaxed);
    const float level = indicatorLevel;

    // A fade from 1 gives 0.96, and from 0.5 it gives 0.2725. The max with the cell's value, 0 or
    // below here, stops the fall there. After that, ticks return early without repainting.
    if (triggered > 0.0f)
    {
        indicatorLevel = triggered;
        // Clearing the cell means the next tick sees only a new trigger, not this one again.
        trigger.store(0.0f, std::memory_order_relaxed);
    }
    else if (level > 0.0f)
    {
        // Fades slowly at first, then faster.
        indicatorLevel = std::max(level - (1.2f - level * level * level * level) * 0.2f, triggered);
    }
    else
    {
        return;
    }
    repaint();
}

void KnobContainer::paint(juce::Graphics& g)
{
    UIContainer::paint(g);
    if (indicatorValue == nullptr)
        return;

    const auto bounds = slider->getBounds();
    const float margin = metrics().marginWidth();
    const float radius = static_cast<float>(std::min(bounds.getWidth() / 2, bounds.getHeight() / 2)) - 2.0f * margin;
    const float diameter = 0.24f * radius;
    // The alpha runs from 0.4 at level 0 to 1 at level 1, so an unlit lamp stays faintly visible.
    g.setColour(accentColour.withAlpha(std::clamp(0.6f * indicatorLevel + 0.4f, 0.0f, 1.0f)));
    // The dot's right edge sits on the right end of the knob's radius and its top on the top end,
    // so it sits inside the knob's upper right square.
    g.fillEllipse(static_cast<float>(bounds.getX() + bounds.getWidth() / 2) + radius - diameter,
                  static_cast<float>(bounds.getY() + bounds.getHeight() / 2) - radius, diameter, diameter);
}
