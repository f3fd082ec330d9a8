#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/UIView.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <juce_audio_processors/juce_audio_processors.h>

class Parameter;

// The transfer curve of one of the waveshaper's shapes on a grid marking input and output 0
// and +-1, over -1.6..+1.6 in and out, with an optional fold ripple and bias line. With its two
// parameters a drag moves the vertical one (100 per output unit) and the horizontal one (1.6
// over the width).
class WaveshaperWindow : public UIView
{
public:
    WaveshaperWindow(Parameter* vertical = nullptr, Parameter* horizontal = nullptr);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // Pixel position of an input and of an output value.
    float xOf(float input) const noexcept;
    float yOf(float output) const noexcept;
    // The curve for the current shape and size: from the left edge at output -1 through the
    // shape's points to the right edge at output +1; empty for an unknown shape.
    juce::Path transferCurve() const;
    bool hasBothParameters() const noexcept { return verticalHost != nullptr && horizontalHost != nullptr; }

    // Not owned; its undo manager takes the drags.
    juce::AudioProcessorValueTreeState* state = nullptr;
    bool curveDimmed = false;
    juce::Colour curveColour{0xff00b8f8};
    // Not owned; null when the design gave none.
    Parameter* verticalParameter = nullptr;
    Parameter* horizontalParameter = nullptr;
    juce::RangedAudioParameter* verticalHost = nullptr;
    juce::RangedAudioParameter* horizontalHost = nullptr;
    // What the owner of the effect's data shows; nothing in the framework changes them.
    int shape = 0;
    float bias = 0.0f;
    float drive = 1.0f;
    float foldDepth = 0.0f;
    float foldRate = 0.0f;

private:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    void drawGrid(juce::Graphics& g);

    juce::Path gridPath;
    bool dragging = false;
    juce::Point<float> dragStart;
    float startVertical = 0.0f;
    float startHorizontal = 0.0f;
    HostParameterGesture gesture;
};
