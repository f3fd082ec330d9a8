#pragma once

#include "ui/framework/pads/XYControlView.h"

#include <memory>

class Parameter;

// The time-stop pad: pressing it sets a momentary stop parameter to 1 and releasing it sets it
// back to 0, while the position sets the ramp shape (X) and the time (Y, 50 to 2000 ms). While
// pressed it shows the time and a preview of the ramp; a clock marks the pad.
class TimeStopXYControlView : public XYControlView
{
public:
    TimeStopXYControlView();

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void refresh() override;

    void setStopParameter(Parameter* stop);
    // Sets the stop parameter back to 0 when this pad pressed it; for the release and for a pad
    // that goes away while pressed.
    void releaseStop();
    bool isStopPressed() const noexcept { return stopPressed; }
    // The stop parameter's host value; 0 while it is not bound.
    float stopValue() const;

    // "50ms" at the bottom of the pad to "2000ms" at the top.
    static juce::String timeText(float padY);
    // The exponent of the previewed ramp t^e: 5 at the left edge, 1 in the middle, 1/2.2 at the
    // right edge.
    static float rampExponent(float padX);
    // The clock, designed in a 100 x 100 box.
    static juce::Path clockIcon();

    // Null when the design gave no stop parameter.
    std::unique_ptr<XYAxis> stopAxis;
    // Not owned.
    Parameter* stopParameter = nullptr;
    // The clock shows inside a pie wedge of this fraction of a turn; -1 is a whole turn.
    float wedgeFraction = -1.0f;
    std::unique_ptr<juce::Label> timeLabel;
    std::unique_ptr<juce::Label> secondLabel;
    float labelHeight = 0.0f;
    float boxWidth = 0.0f;
    float inset = 0.0f;

private:
    void refreshLabels();
    void drawRampPreview(juce::Graphics& g, float height) const;

    // This pad set the stop parameter to 1 and has not released it yet.
    bool stopPressed = false;
    const juce::Path clock = clockIcon();
};
