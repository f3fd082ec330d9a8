/*
 * Draws the user presets picture on a transparent ARGB image and keeps one copy for the process to
 * share. The face outline and the smile use one stroke width.
 */
#include "UserPresetsPicture.h"

juce::Image createUserPresetsPicture()
{
    constexpr int pixels = 480;
    constexpr float size = pixels;
    constexpr float stroke = 28.0f;
    juce::Image picture(juce::Image::ARGB, pixels, pixels, true);
    juce::Graphics g(picture);
    g.setColour(juce::Colours::white);

    // Shrinking by the stroke width keeps the centred outline, which reaches half a stroke outside
    // the ellipse, inside the image.
    const auto face = juce::Rectangle<float>(0.0f, 0.0f, size, size).reduced(stroke);
    g.drawEllipse(face, stroke);

    const float eyeRadius = 30.0f;
    for (const float eyeX : {size * 0.36f, size * 0.64f})
        g.fillEllipse(eyeX - eyeRadius, size * 0.38f - eyeRadius, eyeRadius * 2.0f, eyeRadius * 2.0f);

    juce::Path smile;
    const float smileRadius = size * 0.24f;
    // The arc runs from 0.65π to 1.35π, 0.35π either side of π. JUCE measures these angles
    // clockwise from twelve o'clock, so the arc hangs below the centre.
    smile.addCentredArc(size * 0.5f, size * 0.52f, smileRadius, smileRadius, 0.0f,
                        juce::MathConstants<float>::pi * 0.65f, juce::MathConstants<float>::pi * 1.35f, true);
    g.strokePath(smile, juce::PathStrokeType(stroke, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return picture;
}

juce::Image sharedUserPresetsPicture()
{
    static const juce::Image picture = createUserPresetsPicture();
    return picture;
}
