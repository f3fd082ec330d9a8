/*
 * Paints the app's text and toggle buttons from settings held on the look-and-feel. Text buttons
 * are a pill in the accent colour, lighter when hovered and white when pressed, with black centred
 * text. Toggle buttons draw a body that is filled when on and may be tinted or outlined when off,
 * then either a caption or a symbol: a power or record symbol, or a shape named by the button's
 * text.
 */
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include "ui/lookandfeel/ButtonSymbols.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

namespace
{
const juce::Colour black{0xff000000};
using UIColours::white;
const juce::Colour recordRed{0xffff0000};
constexpr std::uint8_t gradientAlpha = 0x33;

juce::Rectangle<float> bodyRegion(float width, float height, float sideFactor, bool square)
{
    // A square body is centred at a fraction of the shorter side: 100 x 40 with factor 0.5 gives a
    // 20-wide square at (40, 10).
    if (!square)
        return {0.0f, 0.0f, width, height};
    const float side = std::min(width, height) * sideFactor;
    return {(width - side) / 2.0f, (height - side) / 2.0f, side, side};
}
} // namespace

void ButtonLookAndFeel::drawButtonBackground(juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool highlighted, bool down)
{
    juce::Colour colour = accentColour;
    if (down)
        colour = white;
    else if (highlighted)
        colour = UIColours::towardsWhite(colour, 0.71428573f);
    g.setColour(UIColours::dimmedIf(colour, dimmed));

    const auto height = static_cast<float>(button.getHeight());
    // A corner radius of half the height makes both ends round.
    g.fillRoundedRectangle(0.0f, 0.0f, static_cast<float>(button.getWidth()), height, 0.5f * height);
}

juce::Font ButtonLookAndFeel::getTextButtonFont(juce::TextButton& button, int buttonHeight)
{
    auto font = getUIFont(UIMetrics::of(button));
    if (largeCaption)
        font.setHeight(0.9f * static_cast<float>(buttonHeight));
    return font;
}

void ButtonLookAndFeel::drawButtonText(juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto font = getTextButtonFont(button, button.getHeight());
    const auto height = static_cast<float>(button.getHeight());
    // The text band is centred vertically and held between 10% and 80% of the button's height.
    const float lineHeight = std::clamp(font.getHeight(), 0.1f * height, 0.8f * height);

    g.setFont(font);
    g.setColour(black);
    g.drawFittedText(button.getButtonText(),
                     juce::Rectangle<int>(0, static_cast<int>(height / 2.0f - lineHeight / 2.0f), button.getWidth(),
                                          static_cast<int>(lineHeight)),
                     juce::Justification::centred, 2);
}

juce::String ButtonLookAndFeel::captionFor(const juce::Button& button, bool on) const
{
    juce::String text = button.getButtonText();
    // An empty button text falls back to the on or off caption; a positive maxCaptionLength then
    // cuts it, so "RECORD" with 3 becomes "REC".
    if (text.isEmpty())
        text = on ? onText : offText;
    if (maxCaptionLength > 0 && text.length() > maxCaptionLength)
        text = text.substring(0, maxCaptionLength);
    return text;
}

void ButtonLookAndFeel::drawToggleButton(juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    const bool on = button.getToggleState();
    const auto width = static_cast<float>(button.getWidth());
    const auto height = static_cast<float>(button.getHeight());
    const auto& metrics = UIMetrics::of(button);

    // Custom colours are read by index: 2 for the on body, 3 for the off body, 0 for the on
    // caption and 1 for the off caption.
    const juce::Colour body = useCustomColours ? customColours[on ? 2 : 3] : accentColour;
    g.setColour(UIColours::dimmedIf(body, dimmed));

    const float sideFactor = powerSymbol ? 0.6f : recordSymbol ? 0.5f : 1.0f;
    const auto region = bodyRegion(width, height, sideFactor, squareBody || powerSymbol || recordSymbol);

    // Power and record buttons draw no body here; they colour their own symbol.
    if (!powerSymbol && !recordSymbol)
    {
        if (on)
        {
            g.fillRect(region);
            // After the filled body the caption turns black or custom colour 0, so it stands out
            // from the fill.
            g.setColour(useCustomColours ? customColours[0] : black);
        }
        else
        {
            if (gradient)
            {
                // From custom colour 3 with its channels scaled by 0.4 at the top to the colour
                // itself at the bottom, both at a fixed low alpha.
                const auto base = customColours[3];
                g.setGradientFill(juce::ColourGradient(
                    UIColours::withAlphaByte(UIColours::scaledChannels(base, 0.4f), gradientAlpha), 0.0f, 0.0f,
                    UIColours::withAlphaByte(base, gradientAlpha), 0.0f, height, false));
                g.fillRect(region);
            }
            if (outline)
                g.drawRect(region, metrics.halfLineWidth());
            if (useCustomColours)
                g.setColour(customColours[1]);
        }
    }

    if (drawSymbol)
    {
        drawSymbolFor(g, button, region, on);
        return;
    }

    auto font = getUIFont(metrics);
    const float lineHeight = std::clamp(font.getHeight(), 0.1f * height, 0.9f * height);
    // The text band keeps the clamped height, while a large caption sets the font to 60% of the
    // button's height.
    font.setHeight(largeCaption ? 0.6f * height : lineHeight);
    g.setFont(font);
    g.drawFittedText(captionFor(button, on),
                     juce::Rectangle<int>(0, static_cast<int>(height / 2.0f - lineHeight / 2.0f),
                                          static_cast<int>(width), static_cast<int>(lineHeight)),
                     juce::Justification::centred, 2);
}

void ButtonLookAndFeel::drawSymbolFor(juce::Graphics& g, juce::ToggleButton& button, juce::Rectangle<float> region,
                                      bool on) const
{
    const float lineWidth = UIMetrics::of(button).lineWidth();
    if (powerSymbol)
    {
        drawPowerSymbol(g, region, on, lineWidth);
        return;
    }

    // Power symbols choose their own colour; the other symbols draw in white, passed through
    // dimmedIf.
    g.setColour(UIColours::dimmedIf(white, dimmed));
    if (recordSymbol)
    {
        drawRecordSymbol(g, region, on, lineWidth);
        return;
    }

    const auto shape =
        ButtonSymbols::makeNamed(button.getButtonText(), region.getWidth(), region.getHeight(), lineWidth);
    // A name with no known shape draws nothing.
    if (!shape)
        return;
    g.fillPath(shape->fill);
    if (!shape->stroke.isEmpty())
        g.strokePath(shape->stroke,
                     juce::PathStrokeType(lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void ButtonLookAndFeel::drawPowerSymbol(juce::Graphics& g, juce::Rectangle<float> region, bool on,
                                        float lineWidth) const
{
    // Off shows the accent at the dimmed alpha rather than hiding the symbol.
    g.setColour(on ? accentColour : UIColours::withAlphaByte(accentColour, UIColours::dimmedAlpha));
    g.strokePath(ButtonSymbols::makePower(region),
                 juce::PathStrokeType(1.5f * lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void ButtonLookAndFeel::drawRecordSymbol(juce::Graphics& g, juce::Rectangle<float> region, bool on,
                                         float lineWidth) const
{
    juce::Path ring;
    // The ring sits four line widths outside the symbol's region.
    ring.addEllipse(region.expanded(4.0f * lineWidth));
    g.setColour(UIColours::lightNeutral);
    g.strokePath(ring, juce::PathStrokeType(3.0f * lineWidth, juce::PathStrokeType::mitered,
                                            juce::PathStrokeType::butt));

    g.setColour(recordRed);
    // On shows a rounded square at 60% of the region, off a full disc.
    if (on)
        g.fillRoundedRectangle(region.getX() + 0.2f * region.getWidth(), region.getY() + 0.2f * region.getHeight(),
                               0.6f * region.getWidth(), 0.6f * region.getHeight(), 3.0f * lineWidth);
    else
        g.fillEllipse(region);
}
