/*
 * A step bar bound to one host parameter through slot 0 of its HostValueContainer. The mouse
 * handlers share one gesture: mouseDown begins it and records whether the step was on, mouseDrag
 * writes the mouse height once the movement passes a threshold, and mouseUp writes a toggle only
 * if no drag happened, then ends the gesture. update advances a running flash and repaints on each
 * tick.
 */
#include "ui/views/StepSequencerStep.h"

#include "engine/parameters/Parameter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr std::uint8_t stepBarAlpha = 0x66;
constexpr std::uint8_t stepDimmedBarAlpha = 0x29;
// Vertical movement below this share of the height is still a click.
constexpr float stepDragThreshold = 0.005f;
} // namespace

StepSequencerStep::StepSequencerStep(Parameter* stepParameter, std::string titleText)
    : HostValueContainer(stepParameter, std::move(titleText))
{
}

StepSequencerStep::~StepSequencerStep() = default;

void StepSequencerStep::attach(juce::AudioProcessorValueTreeState& state)
{
    // Without a parameter nothing is listened to, yet hostParameter is still read from slot 0's
    // connection.
    if (parameter != nullptr)
        listen(0, state, juce::String::fromUTF8(parameter->id.c_str()));
    hostParameter = connection(0).getHostParameter();
}

void StepSequencerStep::showHostValue(std::size_t, float)
{
    // This only repaints; paint reads the value from hostParameter, not from the value passed in.
    repaint();
}

float StepSequencerStep::shownProportion() const
{
    if (hostParameter == nullptr)
        return 0.0f;
    const auto& range = hostParameter->getNormalisableRange();
    // Snapping in the parameter's own range before normalising makes the bar show a value the
    // parameter can actually take.
    return hostParameter->convertTo0to1(
        range.snapToLegalValue(hostParameter->convertFrom0to1(hostParameter->getValue())));
}

void StepSequencerStep::paint(juce::Graphics& g)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float proportion = shownProportion();

    g.setColour(colour.withAlpha(dimmed ? stepDimmedBarAlpha : stepBarAlpha));
    // The bar fills from the bottom: a proportion of 0.25 on a 100-pixel step covers y 75 to 100.
    g.fillRect(0.0f, (1.0f - proportion) * height, width, proportion * height);
    g.setColour(UIColours::dimmedIf(colour, dimmed));
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, width, height), metrics().lineWidth());
    g.setColour(juce::Colour(0xffffffff).withAlpha(flash.level));
    // The flash goes over everything else; with level 0 it leaves the step unchanged.
    g.fillRect(getLocalBounds());
}

void StepSequencerStep::mouseDown(const juce::MouseEvent& event)
{
    // The base press handling runs first, right clicks included.
    HostValueContainer::mouseDown(event);
    auto* host = hostParameter;
    if (event.mods.isRightButtonDown() || host == nullptr)
        return;
    gesture.begin(connection(0).getState());
    dragged = false;
    // On means the normalised value is above 0.
    wasOn = host->getValue() > 0.0f;
}

void StepSequencerStep::mouseDrag(const juce::MouseEvent& event)
{
    auto* host = hostParameter;
    if (event.mods.isRightButtonDown() || host == nullptr || !gesture.isActive() || getHeight() <= 0)
        return;
    const float height = static_cast<float>(getHeight());
    // Example: on a 200-pixel step the threshold is 1 pixel, so a move of one pixel still counts
    // as a click.
    if (static_cast<float>(std::abs(event.getDistanceFromDragStartY())) / height <= stepDragThreshold)
        return;
    dragged = true;
    // The value follows the mouse's current height, not the distance moved: the top edge gives 1,
    // and positions outside the step are clamped.
    const float proportion = std::clamp(1.0f - event.position.y / height, 0.0f, 1.0f);
    gesture.write(host, host->convertFrom0to1(proportion));
}

void StepSequencerStep::mouseUp(const juce::MouseEvent& event)
{
    auto* host = hostParameter;
    if (!event.mods.isRightButtonDown() && !dragged && host != nullptr && gesture.isActive())
        gesture.write(host, host->convertFrom0to1(wasOn ? 0.0f : 1.0f));
    gesture.end();
}

void StepSequencerStep::update()
{
    HostValueContainer::update();
    if (flash.flashing)
    {
        flash.advance();
        repaint();
    }
}
