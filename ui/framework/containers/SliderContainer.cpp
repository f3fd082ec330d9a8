/*
 * Binds a vertical slider to a host parameter and draws live engine values over it. attach creates
 * the framework's slider attachment, which carries the two-way link, and looks up the parameter's
 * live-value and activity cells. update runs each tick, re-reads those cells and repaints only
 * when the live value changed. The look-and-feel holds the colour, dim state, value names and
 * parameter it draws with.
 */
#include "ui/framework/containers/SliderContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"

#include <atomic>
#include <cmath>

SliderContainer::SliderContainer(ParameterBase* shownParameter, std::string titleText,
                                 std::vector<std::string> options)
    : UIContainer(shownParameter, std::move(titleText)),
      slider(std::make_unique<CustomSlider>(juce::Slider::LinearVertical, juce::Slider::NoTextBox))
{
    // The look-and-feel draws the value itself.
    slider->setTextBoxStyle(juce::Slider::NoTextBox, true, 78, 30);
    // The look-and-feel starts in the container's current accent colour.
    lookAndFeel.accentColour = accentColour;
    slider->setLookAndFeel(&lookAndFeel);
    addAndMakeVisible(*slider);
    for (const auto& option : options)
        lookAndFeel.valueNames.add(juce::String::fromUTF8(option.c_str()));
    // Null when the shown parameter is not a Parameter.
    lookAndFeel.parameter = dynamic_cast<Parameter*>(shownParameter);
}

SliderContainer::~SliderContainer()
{
    // Detached so the slider no longer points at the look-and-feel.
    slider->setLookAndFeel(nullptr);
    // The attachment lives in the base but talks to the slider.
    attachment.reset();
}

void SliderContainer::setParameter(ParameterBase* newParameter)
{
    parameter = newParameter;
    lookAndFeel.parameter = dynamic_cast<Parameter*>(newParameter);
}

void SliderContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    lookAndFeel.accentColour = colour;
    repaint();
}

void SliderContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    lookAndFeel.dimmed = shouldBeDimmed;
    titleDirty = true;
    repaint();
}

void SliderContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    if (parameter == nullptr)
        return;

    // No attachment when the state has no parameter with this id; the live cells are still looked
    // up.
    if (auto* hostParameter = state.getParameter(juce::String::fromUTF8(parameter->id.c_str())))
        attachment = std::make_unique<juce::SliderParameterAttachment>(*hostParameter, *slider, state.undoManager);

    processor = &state.processor;
    liveValue = EngineCells::liveValue(processor, parameter->index);
    activity = EngineCells::activity(processor, parameter->index);
    // hasLiveValues is set only when a live-value cell exists.
    hasLiveValues = liveValue != nullptr;
}

void SliderContainer::resized()
{
    UIContainer::resized();

    // A rotary style ignores the margins and uses the whole size, less the title.
    const bool knobStyle = slider->getSliderStyle() == juce::Slider::RotaryHorizontalVerticalDrag;
    const float left = knobStyle ? 0.0f : getMarginLeft();
    const float right = knobStyle ? 0.0f : getMarginRight();
    const float top = knobStyle ? 0.0f : getMarginTop();
    const float bottom = knobStyle ? 0.0f : getMarginBottom();
    const float titleSpace = getTitleHeight();

    auto width = static_cast<int>(static_cast<float>(getWidth()) - (left + right));
    if (narrow)
        width = static_cast<int>(static_cast<float>(width) - titleSpace + 6.0f);
    const auto height = static_cast<int>(
        static_cast<float>(static_cast<int>(static_cast<float>(getHeight()) - (top + bottom))) - titleSpace);

    // Centred across the width, starting below the title.
    slider->setBounds((getWidth() - width) / 2, static_cast<int>(titleSpace + top), width, height);
}

bool SliderContainer::followLiveValue()
{
    if (!followsLiveValue || processor == nullptr || parameter == nullptr)
        return false;

    // The cells are looked up again on each call rather than reused from attach.
    liveValue = EngineCells::liveValue(processor, parameter->index);
    activity = EngineCells::activity(processor, parameter->index);
    if (liveValue == nullptr || activity == nullptr)
        return false;

    // Written by the engine on the audio thread.
    const float live = std::atomic_ref<float>(*liveValue).load(std::memory_order_relaxed);
    // A NaN on either side always counts as a change.
    if (live != lastLiveValue || std::isnan(live) || std::isnan(lastLiveValue))
    {
        lastLiveValue = live;
        // The arc shows only while the activity cell is nonzero. Cached paths are cleared so the
        // new origin gets drawn.
        lookAndFeel.showValueArc = std::atomic_ref<std::uint8_t>(*activity).load(std::memory_order_relaxed) != 0;
        lookAndFeel.valueArcOrigin = live;
        lookAndFeel.clearCachedPaths();
        repaint();
    }
    // True when the cells exist, whether or not the value changed.
    return true;
}

void SliderContainer::update()
{
    followLiveValue();
}
