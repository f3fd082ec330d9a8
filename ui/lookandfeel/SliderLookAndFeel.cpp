/*
 * Paints one slider, knob or bar, and keeps the paths it builds between paints. Each draw call
 * first clears the cached body, value and icon paths when the slider's value or drawing bounds
 * differ from the last build. It then rebuilds any empty path and draws it in colours taken from
 * accentColour and the dimmed flag. Settings other than value and bounds reach the screen only
 * after clearCachedPaths.
 */
#include "ui/lookandfeel/SliderLookAndFeel.h"

#include "engine/parameters/Parameter.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace
{
// The knob's ring spans -0.9 pi .. 0.9 pi, leaving its gap at 6 o'clock before rotation.
constexpr float ringHalfSpan = 2.8274335f;
// Longest display text a slider asks a parameter for.
constexpr int displayTextLength = 32;
using UIColours::white;

// Butt ends keep a stroked arc from running past its end angle.
juce::PathStrokeType thinStroke(float thickness)
{
    return juce::PathStrokeType(thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}
} // namespace

// No space is kept for a text box, so the draw calls receive the component's whole area.
juce::Slider::SliderLayout SliderLookAndFeel::getSliderLayout(juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = slider.getLocalBounds();
    return layout;
}

// fixedText comes first, then valueNames, then the parameter's own formatting; with none of these
// the text is empty.
juce::String SliderLookAndFeel::valueText(const juce::Slider& slider) const
{
    if (fixedText.isNotEmpty())
        return fixedText;

    const double value = slider.getValue();
    if (valueNames.isEmpty())
    {
        if (parameter == nullptr)
            return {};
        // Painting runs inside the host's event loop: a parameter whose list does not match
        // its range must not take the host down.
        try
        {
            return juce::String::fromUTF8(
                parameter->valueToText(static_cast<float>(value), displayTextLength).c_str());
        }
        catch (const std::exception&)
        {
            return {};
        }
    }

    // The cast truncates towards zero. With names {"Sine", "Saw", "Square"}, a value of 2.7 shows
    // "Square" and -0.5 shows "Sine", while 3 or -1 shows an empty string.
    const auto index = static_cast<int>(value);
    return juce::isPositiveAndBelow(index, valueNames.size()) ? valueNames[index] : juce::String();
}

void SliderLookAndFeel::clearCachedPaths()
{
    bodyPath.clear();
    iconPath.clear();
    valuePath.clear();
}

// The comparison is exact, so any value change, however small, and any move or resize rebuilds the
// paths.
void SliderLookAndFeel::invalidateCacheIfChanged(double value, int x, int y, int width, int height)
{
    if (value == cachedValue && x == cachedX && y == cachedY && width == cachedWidth &&
        height == cachedHeight)
        return;
    clearCachedPaths();
    cachedValue = value;
    cachedX = x;
    cachedY = y;
    cachedWidth = width;
    cachedHeight = height;
}

juce::Colour SliderLookAndFeel::textColour() const
{
    return UIColours::dimmedIf(white, dimmed);
}

void SliderLookAndFeel::drawRotarySlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                                         float startAngle, float endAngle, juce::Slider& slider)
{
    invalidateCacheIfChanged(slider.getValue(), x, y, width, height);

    const auto& metrics = UIMetrics::of(slider);
    const float centreX = static_cast<float>(x) + static_cast<float>(width) / 2.0f;
    const float centreY = static_cast<float>(y) + static_cast<float>(height) / 2.0f;
    // The halves are integers: an 81 by 60 area gives min(40, 30) = 30.
    const auto radius = static_cast<float>(std::min(width / 2, height / 2));
    const float angle = startAngle + position * (endAngle - startAngle);
    const bool drawsValueArc = showValueArc && !dimmed;

    if (bodyPath.isEmpty())
    {
        // The ring is built with its gap at 6 o'clock and the dot just inside it, then rotated by
        // angle - pi, which turns them to the value's angle; at angle 0 they point straight up.
        const float ringRadius = radius - metrics.doubleMarginWidth();
        bodyPath.addCentredArc(centreX, centreY, ringRadius, ringRadius, 0.0f, -ringHalfSpan, ringHalfSpan, true);
        const float dot = 0.18f * ringRadius;
        bodyPath.addEllipse(centreX - dot / 2.0f, centreY + ringRadius - 2.0f * dot, dot, dot);
        bodyPath.applyTransform(juce::AffineTransform::rotation(angle - juce::MathConstants<float>::pi, centreX, centreY));

        if (drawsValueArc)
        {
            // With m the margin width, the arc's centre lies 0.8 m inside the edge and its stroke
            // is 1.6 m wide. It therefore fills the band between the edge and the ring, which sits
            // 2 m in.
            const float arcRadius = radius - 0.4f * metrics.doubleMarginWidth();
            const float span = endAngle - startAngle;
            // The arc is built relative to the value and rotated there, so it runs from the value
            // to the origin. With a span of 5, origin 0.5 and position 0.8, it covers -1.5..0
            // before rotation, ending at the origin's angle.
            const float towardsOrigin = valueArcOrigin - position;
            valuePath.addCentredArc(centreX, centreY, arcRadius, arcRadius, 0.0f, span * std::min(0.0f, towardsOrigin),
                                    span * std::max(0.0f, towardsOrigin), true);
            valuePath.applyTransform(juce::AffineTransform::rotation(angle, centreX, centreY));
        }
    }

    // The arc is stroked first, so the ring draws over it.
    if (drawsValueArc)
    {
        g.setColour(UIColours::scaledChannels(accentColour, 0.5f));
        g.strokePath(valuePath, thinStroke(0.8f * metrics.doubleMarginWidth()));
    }

    g.setColour(UIColours::dimmedIf(accentColour, dimmed));
    g.strokePath(bodyPath, thinStroke(metrics.lineWidth()));

    // drawSliderIcon does not set a colour, so this colour also strokes the icon.
    g.setColour(textColour());
    auto font = getUIFont(metrics);
    font.setHeight(std::min(font.getHeight(), 0.4f * static_cast<float>(height)));
    g.setFont(font);

    if (showIcon)
    {
        drawSliderIcon(g, x, y, width, height, slider);
        return;
    }
    const float fontHeight = font.getHeight();
    // The text box is the middle half of the width, one font height tall and centred on centreY;
    // the text may use two lines.
    g.drawFittedText(valueText(slider),
                     juce::Rectangle<int>(static_cast<int>(0.25f * static_cast<float>(width)),
                                          static_cast<int>(centreY - fontHeight / 2.0f),
                                          static_cast<int>(0.5f * static_cast<float>(width)),
                                          static_cast<int>(fontHeight)),
                     juce::Justification::centred, 2);
}

// Here position is the thumb's pixel coordinate, not a 0..1 proportion.
void SliderLookAndFeel::drawLinearSlider(juce::Graphics& g, int x, int y, int width, int height, float position,
                                         float, float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    invalidateCacheIfChanged(slider.getValue(), x, y, width, height);

    const auto& metrics = UIMetrics::of(slider);
    const bool horizontal = style == juce::Slider::LinearHorizontal;
    const bool drawsValueBar = showValueArc && !dimmed;
    const auto fx = static_cast<float>(x);
    const auto fy = static_cast<float>(y);
    const auto fw = static_cast<float>(width);
    const auto fh = static_cast<float>(height);

    if (bodyPath.isEmpty())
    {
        // A vertical bar runs from the thumb to the bottom edge. A horizontal bar runs to the
        // thumb from the left edge, or from the middle with centredBar; in that case the width is
        // negative when the thumb is left of the middle.
        if (!horizontal)
            bodyPath.addRectangle(fx, position, fw, fh - (position - fy));
        else if (centredBar)
        {
            const auto middle = static_cast<float>(x + width / 2);
            bodyPath.addRectangle(middle, fy, position - middle, fh);
        }
        else
            bodyPath.addRectangle(fx, fy, position, fh);

        if (drawsValueBar)
        {
            // The value bar is a strip through the bar's middle, one tenth of the bar's thickness,
            // running from the thumb to the origin's share of the length.
            const float origin = valueArcOrigin;
            if (horizontal)
                valuePath.addRectangle(position, fy + 0.45f * fh, fw * origin - position, 0.1f * fh);
            else
                valuePath.addRectangle(fx + 0.45f * fw, position, 0.1f * fw, (1.0f - origin) * fh - position);
        }
    }

    // The gradient fades vertically from half the height to the bottom, from opaque to 0x99 alpha,
    // or from 0x66 to 0x1a when dimmed.
    const auto halfHeight = static_cast<float>(height / 2);
    const juce::Colour top = dimmed ? UIColours::withAlphaByte(accentColour, 0x66) : accentColour;
    const juce::Colour bottom = UIColours::withAlphaByte(accentColour, dimmed ? 0x1a : 0x99);
    g.setGradientFill(juce::ColourGradient(top, 0.0f, halfHeight, bottom, 0.0f, fh, false));
    g.fillPath(bodyPath);

    if (drawsValueBar)
    {
        g.setColour(UIColours::scaledChannels(accentColour, 0.5f));
        g.fillPath(valuePath);
    }

    g.setColour(textColour());
    g.drawRect(juce::Rectangle<float>(fx, fy, fw, fh), 0.5f * metrics.lineWidth());

    // A centred bar stops here and draws no text; only a horizontal one gets the thumb line.
    if (centredBar)
    {
        if (horizontal)
        {
            const float thumb = 2.0f * metrics.lineWidth();
            g.fillRoundedRectangle(position - thumb / 2.0f, fy + 0.15f * fh, thumb, 0.7f * fh, 0.4f * thumb);
        }
        return;
    }

    // naturalHeight decides which side of the thumb the text goes. The drawn height is capped at
    // 45% of the width so the text fits a narrow vertical bar.
    const float naturalHeight = getUIFont(metrics).getHeight();
    auto font = getUIFont(metrics);
    font.setHeight(std::min(naturalHeight, 0.45f * fw));
    const float textHeight = font.getHeight();
    g.setFont(font);

    juce::Rectangle<int> area;
    if (horizontal)
    {
        // With a natural height of 20, a thumb at x = 30 is below 40, so the box starts at the
        // thumb; at x = 100 the box ends at the thumb.
        const float offset = 2.0f * naturalHeight > position ? 0.0f : 2.0f * textHeight;
        area = {static_cast<int>(position - offset), y, static_cast<int>(2.0f * textHeight), height};
    }
    else
    {
        // A thumb nearer the top than one natural font height gets its text below it; any other
        // thumb gets it above.
        const float offset = naturalHeight > position ? 0.0f : textHeight;
        area = {0, static_cast<int>(position - offset), width, static_cast<int>(textHeight)};
    }
    g.drawFittedText(valueText(slider), area, juce::Justification::centred, 2);
}

// The picture is built once per cache. An unknown iconName leaves the path empty and draws
// nothing. Only shape and warmth receive the area's x and y.
void SliderLookAndFeel::drawSliderIcon(juce::Graphics& g, int x, int y, int width, int height,
                                       const juce::Slider& slider)
{
    const auto value = static_cast<float>(slider.getValue());
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    if (iconPath.isEmpty())
    {
        if (iconName == "doublefilter")
            iconPath = KnobPictures::doubleFilter(value, w, h);
        else if (iconName == "shape")
            iconPath = KnobPictures::shape(value, static_cast<float>(x), static_cast<float>(y), w, h);
        else if (iconName == "warmth")
            iconPath = KnobPictures::warmth(value, static_cast<float>(x), static_cast<float>(y), w, h);
        else if (iconName.startsWith("waveform"))
            drawWaveformIcon(width, height, slider, KnobPictures::parseWaveformName(iconName));
    }

    if (!iconPath.isEmpty())
        g.strokePath(iconPath, thinStroke(2.0f * UIMetrics::of(slider).lineWidth()));
}

// This checks the cache itself, so a direct call also keeps an existing picture.
void SliderLookAndFeel::drawWaveformIcon(int width, int height, const juce::Slider& slider,
                                         const KnobPictures::WaveformBlend& blend)
{
    if (iconPath.isEmpty())
        iconPath = KnobPictures::waveform(static_cast<float>(slider.getValue()), static_cast<float>(width),
                                          static_cast<float>(height), blend);
}
