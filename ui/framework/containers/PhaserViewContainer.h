#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/UIContainer.h"

#include <array>
#include <string>

class Parameter;

// A phaser's frequency display: an hourglass over a logarithmic frequency grid, with coloured
// bars where the notches of two channels lie (channel 0 above, channel 1 below). Dragging
// sideways moves the frequency parameter on a note scale, the whole width being 127
// semitones; each drag is one undo step.
class PhaserViewContainer : public UIContainer
{
public:
    PhaserViewContainer(Parameter* described, Parameter* frequency, std::string titleText);

    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& parameterState) override;

    // Where a frequency lies across the display, 0 at the left edge to 1 at the right.
    float positionOfFrequency(float hertz) const;
    // Where bar k of a channel lies across the display; outside 0..1 when it is off the display.
    float notchPosition(int channel, int k) const;

    juce::AudioProcessorValueTreeState* state = nullptr;
    // Bars per channel.
    int notchCount = 1;
    float barWidth = 4.0f;
    float barAlpha = 1.0f;
    // The two channels' centre notes and the values that set how far apart their bars are; set
    // by the product that feeds the display, not owned. No bars while either is null.
    const float* notes = nullptr;
    const float* spreads = nullptr;
    // Rebuilt at the first paint after a resize.
    juce::Path outline;
    int pressX = 0;
    int pressY = 0;
    // The frequency at the last press, as a note.
    float pressNote = 0.0f;
    // Not owned.
    Parameter* const frequencyParameter;
    // Null until attached, and while the frequency names no host parameter.
    juce::RangedAudioParameter* hostFrequency = nullptr;
    // The notes at the left and right edges (about 17.3 Hz and 23.7 kHz).
    int lowNote = 13;
    int highNote = 138;
    static constexpr std::array<float, 3> majorFrequencies{100.0f, 1000.0f, 10000.0f};
    static constexpr std::array<float, 22> minorFrequencies{20.0f,   30.0f,   40.0f,   50.0f,   60.0f,  80.0f,
                                                            90.0f,   200.0f,  300.0f,  400.0f,  500.0f, 600.0f,
                                                            800.0f,  900.0f,  2000.0f, 3000.0f, 4000.0f, 5000.0f,
                                                            6000.0f, 8000.0f, 9000.0f, 20000.0f};

private:
    void buildOutline();
    void drawGrid(juce::Graphics& g) const;
    void drawNotches(juce::Graphics& g) const;

    HostParameterGesture gesture;
};
