/*
 * Drives a momentary stop from a pad press: a press the pad takes sets the stop parameter to 1,
 * and release sets it back to 0 and returns the drawn position to the corner, while X picks the
 * ramp shape and Y the time. stopPressed records that this view turned the stop on, so releaseStop
 * only resets what it set. resized stores the label height, box width and inset used both to place
 * the labels and to draw the ramp preview. paint draws the base pad, a square face that grows
 * while the stop is on, the ramp preview while the stop is exactly 1, and a clock icon clipped to
 * a pie wedge of wedgeFraction.
 */
#include "ui/framework/pads/TimeStopXYControlView.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/HostParameterConnection.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int rampPreviewSegments = 40;
// The time runs from 50 ms at y 0 to 2000 ms at y 1; y 0.5 reads 1025 ms.
constexpr float shortestStopMs = 50.0f;
constexpr float stopRangeMs = 1950.0f;
} // namespace

TimeStopXYControlView::TimeStopXYControlView()
    : timeLabel(std::make_unique<juce::Label>()), secondLabel(std::make_unique<juce::Label>())
{
    showHandle = false;
    for (auto* label : {timeLabel.get(), secondLabel.get()})
    {
        // Presses on the labels are presses on the pad.
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
}

void TimeStopXYControlView::setStopParameter(Parameter* stop)
{
    stopParameter = stop;
    // A null parameter leaves no axis, and every use checks for one.
    stopAxis = stop != nullptr ? std::make_unique<XYAxis>(*stop) : nullptr;
}

float TimeStopXYControlView::stopValue() const
{
    // Reads 0 until the stop axis exists and is bound to a host parameter.
    return stopAxis != nullptr && stopAxis->host != nullptr ? stopAxis->host->currentValue() : 0.0f;
}

juce::String TimeStopXYControlView::timeText(float padY)
{
    return juce::String(static_cast<int>(padY * stopRangeMs + shortestStopMs)) + "ms";
}

float TimeStopXYControlView::rampExponent(float padX)
{
    // m runs from -4 to 4 over padX 0 to 1. Examples: padX 0 gives exponent 5, padX 0.5 gives 1 (a
    // straight ramp), padX 1 gives 1 / 2.2, about 0.45.
    const float m = (2.0f * padX - 1.0f) * 4.0f;
    return m > 0.0f ? 1.0f / (0.3f * m + 1.0f) : 1.0f - m;
}

void TimeStopXYControlView::mouseDown(const juce::MouseEvent& event)
{
    // Right-button presses neither start the pad nor the stop.
    if (event.mods.isRightButtonDown())
        return;
    XYControlView::mouseDown(event);
    // Only a press the pad took stops; it shares the press's undo step.
    if (dragging && stopAxis != nullptr && stopAxis->host != nullptr)
    {
        stopAxis->host->setValue(1.0f);
        stopPressed = true;
    }
    refreshLabels();
    repaint();
}

void TimeStopXYControlView::mouseDrag(const juce::MouseEvent& event)
{
    XYControlView::mouseDrag(event);
    refreshLabels();
}

void TimeStopXYControlView::mouseUp(const juce::MouseEvent& event)
{
    // A release with the right button also down still ends a press the left button made: the
    // stop must never stay on.
    if (!event.mods.isRightButtonDown() || stopPressed)
    {
        releaseStop();
        // Only the drawn position: the ramp and time parameters keep their values.
        x = 0.0f;
        y = 0.0f;
        refreshLabels();
        repaint();
    }
    dragging = false;
}

void TimeStopXYControlView::releaseStop()
{
    if (!stopPressed)
        return;
    stopPressed = false;
    if (stopAxis != nullptr && stopAxis->host != nullptr)
        stopAxis->host->setValue(0.0f);
}

void TimeStopXYControlView::refresh()
{
    refreshLabels();
    XYControlView::refresh();
}

void TimeStopXYControlView::refreshLabels()
{
    // The time shows only while the stop is on, read from the pad's Y.
    timeLabel->setText(stopValue() != 0.0f ? timeText(y) : juce::String(), juce::dontSendNotification);
    const auto text = UIColours::dimmedIf(UIColours::white, dimmed);
    timeLabel->setColour(juce::Label::textColourId, text);
    secondLabel->setColour(juce::Label::textColourId, text);
}

void TimeStopXYControlView::resized()
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // Label height is 10% of the view height, the box 16% of its width and the inset 1.5%; both
    // labels are two boxes wide, stacked at the bottom left.
    labelHeight = 0.1f * height;
    boxWidth = 0.16f * width;
    inset = 0.015f * width;
    timeLabel->setBounds(0, static_cast<int>(height - 2.0f * labelHeight - inset), static_cast<int>(2.0f * boxWidth),
                         static_cast<int>(labelHeight));
    secondLabel->setBounds(0, static_cast<int>(height - labelHeight - inset), static_cast<int>(2.0f * boxWidth),
                           static_cast<int>(labelHeight));
    timeLabel->setFont(getUIBaseFont().withHeight(std::clamp(0.7f * labelHeight, 0.1f, 10000.0f)));
    secondLabel->setFont(getUIBaseFont().withHeight(std::clamp(0.8f * labelHeight, 0.1f, 10000.0f)));
}

void TimeStopXYControlView::paint(juce::Graphics& g)
{
    XYControlView::paint(g);

    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float stop = stopValue();

    // The face grows while the pad is pressed.
    const float side = height / (stop != 0.0f ? 3.4f : 3.6f);
    g.setColour(UIColours::dimmedIf(UIColours::white, dimmed));
    g.fillRoundedRectangle((width - side) / 2.0f, (height - side) / 2.0f, side, side, 0.1f * side);

    if (stop == 1.0f)
        drawRampPreview(g, height);

    // The save state restores the clip after the wedge, so only the clock is cut to it.
    juce::Graphics::ScopedSaveState keep(g);
    juce::Path wedge;
    // The wedge sweeps clockwise from twelve o'clock by wedgeFraction of a full turn; a fraction
    // of 0 clips the clock away entirely.
    wedge.addPieSegment(0.0f, 0.0f, width, height, 0.0f, wedgeFraction * juce::MathConstants<float>::twoPi, 0.0f);
    g.reduceClipRegion(wedge);
    g.setColour(UIColours::dimmedIf(accentColour, dimmed));
    // The icon's 100-unit box is scaled to the view height and centred horizontally.
    g.fillPath(clock, juce::AffineTransform::scale(height / 100.0f).translated((width - height) / 2.0f, 0.0f));
}

void TimeStopXYControlView::drawRampPreview(juce::Graphics& g, float height) const
{
    // The preview box is one label high, inset from the bottom-left corner.
    const float bottom = height - inset;
    const float top = height - labelHeight - inset;
    juce::Path preview;
    preview.startNewSubPath(inset, bottom);
    preview.lineTo(inset + boxWidth, bottom);
    preview.lineTo(inset + boxWidth, top);
    preview.lineTo(inset, top);
    preview.lineTo(inset, bottom);

    const float exponent = rampExponent(x);
    for (int k = 0; k <= rampPreviewSegments; ++k)
    {
        const float t = static_cast<float>(k) / static_cast<float>(rampPreviewSegments);
        // The curve runs from the box's top left to its bottom right as t to the exponent.
        // Example: t 0.5 with exponent 5 sits 1/32 of the label height below the top, so padX 0
        // drops late and padX 1 early.
        const juce::Point<float> point{inset + t * boxWidth, height - labelHeight + labelHeight * std::pow(t, exponent) - inset};
        if (k == 0)
            preview.startNewSubPath(point);
        else
            preview.lineTo(point);
    }
    g.setColour(UIColours::dimmedIf(UIColours::white, dimmed));
    g.strokePath(preview, juce::PathStrokeType(1.5f * metrics().lineWidth(), juce::PathStrokeType::curved,
                                               juce::PathStrokeType::rounded));
}

juce::Path TimeStopXYControlView::clockIcon()
{
    // The icon is drawn in a 100 by 100 box centred on (50, 50), the point the hour hand turns
    // about.
    constexpr float turn = juce::MathConstants<float>::twoPi;
    juce::Path icon;
    // The case: a ring open at the top, where the crown sits.
    icon.addPieSegment(20.0f, 20.0f, 60.0f, 60.0f, 0.3f, turn - 0.3f, 0.8f);
    // The crown and its stem.
    icon.addRoundedRectangle(43.5f, 10.0f, 13.0f, 5.0f, 1.5f);
    icon.addRectangle(48.0f, 14.0f, 4.0f, 10.0f);
    // The hands on the face: the minute hand at twelve, the hour hand at four, and the pin.
    icon.addRoundedRectangle(48.6f, 38.5f, 2.8f, 13.0f, 1.4f);
    juce::Path hourHand;
    hourHand.addRoundedRectangle(48.4f, 42.0f, 3.2f, 9.5f, 1.6f);
    icon.addPath(hourHand, juce::AffineTransform::rotation(turn / 3.0f, 50.0f, 50.0f));
    icon.addEllipse(46.5f, 46.5f, 7.0f, 7.0f);
    return icon;
}
