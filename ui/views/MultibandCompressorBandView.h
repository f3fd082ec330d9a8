#pragma once

#include "ui/framework/containers/UIView.h"
#include "ui/lookandfeel/UIMetrics.h"
#include "ui/views/ThresholdPairDrag.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstddef>

// One band of a multiband compressor: a vertical level scale from -60 dB (bottom) to 0 dB (top)
// with an upper threshold and a tinted zone above it, a lower threshold and a tinted zone below
// it, the band's level as a centred bar and a second live value as a short mark. Dragging near a
// line moves that threshold, between the lines both; the upper one never goes below the lower.
class MultibandCompressorBandView : public UIView
{
public:
    // What the band shows; fixed for the framework's bands.
    struct Display
    {
        bool alternateMeterColours = false;
        bool showThresholds = true;
        bool showUpperSection = true;
        bool showLowerSection = true;
        bool faintFills = false;
        bool showRatioLines = false;
    };

    // The host values the view draws, in the order of its container's parameters.
    enum Value : std::size_t
    {
        lowerThreshold,
        upperThreshold,
        lowerRatio,
        upperRatio,
        valueCount,
    };

    MultibandCompressorBandView();

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

    // The zone shades follow the accent.
    void setAccentColour(juce::Colour colour);
    void setThresholdParameters(juce::RangedAudioParameter* upper, juce::RangedAudioParameter* lower);
    // Which lines a press at this height (0 bottom, 1 top) takes: the upper one when the level
    // there is above it or within 3 dB of it, else the lower one when below it or within 3 dB
    // of it, else both.
    ThresholdPairDrag::Grip gripAt(float position) const;

    Display display;
    // Decibels, as the engine reported them.
    float cachedMark = 0.0f;
    float cachedLevel = 0.0f;
    // The host values drawn, in their own units.
    std::array<float, valueCount> values{0.0f, 0.0f, 1.0f, 1.0f};
    // Not owned; its undo manager takes the drags.
    juce::AudioProcessorValueTreeState* state = nullptr;
    bool upperHighlighted = false;
    bool lowerHighlighted = false;

    static constexpr float strongFillAlpha = 0.4f;
    static constexpr float faintFillAlpha = 0.1f;
    static constexpr int ratioLineCount = 8;
    static inline const juce::Colour barColour{0xff54bd61};
    static inline const juce::Colour markColour{0xffffa600};

private:
    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    float positionAt(const juce::MouseEvent& event) const;
    void highlight(bool upper, bool lower);
    void drawZones(juce::Graphics& g, float width, float height) const;
    void drawRatioLines(juce::Graphics& g, float width, float lineY, float spacing) const;

    const juce::Colour alternateBarColour;
    juce::Colour upperZoneShade;
    juce::Colour lowerZoneShade;
    ThresholdPairDrag drag;
};
