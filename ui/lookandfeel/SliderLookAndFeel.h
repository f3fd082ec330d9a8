#pragma once

#include "ui/lookandfeel/CommonLookAndFeel.h"
#include "ui/lookandfeel/KnobPictures.h"

// Knobs as an open ring whose gap and dot point at the value, with an optional arc from a
// centre value and the value text or a small picture in the middle; linear sliders as a
// gradient bar with a thin outline and the value text beside the bar's end. Shapes are cached
// per value and size, so one instance serves one slider.
class SliderLookAndFeel : public CommonLookAndFeel
{
public:
    // When not empty, shown instead of the value.
    juce::String fixedText;
    // When not empty, the value shows as valueNames[trunc(value)].
    juce::StringArray valueNames;
    // Knobs draw the picture named by iconName instead of the value text.
    bool showIcon = false;
    // Linear sliders draw the bar from the middle and a thumb line, without text.
    bool centredBar = false;
    // "doublefilter", "shape", "warmth", or a name beginning with "waveform".
    juce::String iconName;
    bool showValueArc = false;
    // Proportional position (0..1) where the value arc or bar starts.
    float valueArcOrigin = 0.0f;

    juce::Slider::SliderLayout getSliderLayout(juce::Slider& slider) override;
    void drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position, float startAngle,
                          float endAngle, juce::Slider& slider) override;
    void drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float position, float minimum,
                          float maximum, juce::Slider::SliderStyle style, juce::Slider& slider) override;

    juce::String valueText(const juce::Slider& slider) const;
    void drawSliderIcon(juce::Graphics& g, int x, int y, int width, int height, const juce::Slider& slider);
    void drawWaveformIcon(int width, int height, const juce::Slider& slider, const KnobPictures::WaveformBlend& blend);

    // Forces the next draw to rebuild every shape (the live value or arc origin changed).
    void clearCachedPaths();

    const juce::Path& getBodyPath() const noexcept { return bodyPath; }
    const juce::Path& getIconPath() const noexcept { return iconPath; }
    const juce::Path& getValuePath() const noexcept { return valuePath; }

private:
    // Clears the shapes when the value or the bounds differ from those they were built for.
    void invalidateCacheIfChanged(double value, int x, int y, int width, int height);
    juce::Colour textColour() const;

    double cachedValue = 0.0;
    int cachedX = 0;
    int cachedY = 0;
    int cachedWidth = 0;
    int cachedHeight = 0;
    juce::Path bodyPath;
    juce::Path iconPath;
    juce::Path valuePath;
};
