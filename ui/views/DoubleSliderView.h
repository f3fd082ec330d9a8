#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/UIView.h"
#include "ui/views/ParameterRangeCopy.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>

class Parameter;

// A horizontal bar showing a low and a high frequency as two white handles on a note scale,
// each within its own parameter's range; the handles split the bar into three coloured regions
// and the frequencies are written at its ends. Dragging a handle sets its parameter; dragging
// the middle region moves both. One press to release is one undo step.
class DoubleSliderView : public UIView
{
public:
    enum DragMode
    {
        dragLow = 0,
        dragHigh = 1,
        dragBoth = 2,
        dragNone = 3
    };

    DoubleSliderView();
    ~DoubleSliderView() override;

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // The frequency's place on the note scale of the range, 0 at its minimum and 1 at its
    // maximum; 0 for a range without width.
    static float positionFromFrequency(float frequency, const ParameterRangeCopy& range);
    // Sets the host parameter to the frequency at the position within the range.
    void setFrequencyFromPosition(float position, juce::RangedAudioParameter* hostParameter,
                                  const ParameterRangeCopy& range);
    void applyDrag(const juce::MouseEvent& event);

    ParameterRangeCopy lowRange;
    ParameterRangeCopy highRange;
    // Null until attached, or when the state has no such parameter.
    juce::RangedAudioParameter* lowHostParameter = nullptr;
    juce::RangedAudioParameter* highHostParameter = nullptr;
    // Fractions of the width.
    float lowPosition = 0.0f;
    float highPosition = 0.0f;
    float grabPosition = 0.0f;
    float lowAtGrab = 0.0f;
    float highAtGrab = 0.0f;
    juce::AudioProcessorValueTreeState* state = nullptr;
    Parameter* lowParameter = nullptr;
    Parameter* highParameter = nullptr;
    int dragMode = dragNone;
    // Drawn at reduced alpha.
    std::array<bool, 3> faded{false, false, false};
    // Left of the low handle, between the handles, right of the high handle.
    std::array<juce::Colour, 3> regionColours{juce::Colour(0xff54bd61), juce::Colour(0xff00b8f8),
                                              juce::Colour(0xffff6759)};
    juce::Label leftLabel;
    juce::Label rightLabel;

private:
    float positionOf(const juce::MouseEvent& event) const;
    static juce::String frequencyText(const juce::RangedAudioParameter* hostParameter);

    HostParameterGesture gesture;
};
