#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/UIView.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

// A shaping curve whose bend (its tension, the host parameter's value) the user sets by dragging
// diagonally; a double click restores the default. The engine's modulated tension shows as a
// faint ghost curve and a live input level as a dot on the curve. Bipolar, the curve runs over
// -1..1 through the centre.
class SimpleCurveView : public UIView
{
public:
    static constexpr int maximumMarkers = 16;

    ~SimpleCurveView() override;

    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override {}

    // Strokes the curve of tension k over the area; points that come out as no number are
    // left out.
    void drawCurve(juce::Graphics& g, juce::Rectangle<float> area, float k, float alpha, bool emphasis) const;
    // The curve's height -1..1 (0..1 unipolar) at position q, for tension k.
    static float shape(float q, float k) noexcept;
    // Where on the curve of tension k the height o lies (the inverse of shape).
    static float positionOfHeight(float o, float k) noexcept;

    juce::AudioProcessorValueTreeState* state = nullptr;
    // The curve's host parameter; null until attached.
    juce::RangedAudioParameter* hostParameter = nullptr;
    float defaultValue = 0.0f;
    // The engine's live cells (not owned): the modulated tension, and the marker levels.
    float* live = nullptr;
    float* marker = nullptr;
    int markerCount = 1;
    // The container repaints at its next tick.
    bool dirty = true;
    bool bipolar = false;
    float lastLive = 0.0f;
    float liveTension = 0.0f;
    std::array<float, maximumMarkers> markerValues{};
    int pressX = 0;
    int pressY = 0;
    float valueAtPress = 0.0f;
    bool hover = false;

private:
    void drawMarkers(juce::Graphics& g, float tension) const;

    HostParameterGesture gesture;
};
