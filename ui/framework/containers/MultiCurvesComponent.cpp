/*
 * Draws the chorus picture from the atomic model fields, read once per frame into a Shapes value.
 * advanceFrame moves the animation clock through update and compares the frame's Picture (shapes,
 * strip step, tint) with the one last shown, repainting only on a difference. paint takes the
 * backdrop image of what lies beneath. When shapes and scale match the last paint, it copies
 * cached strips shifted by the phase. Otherwise it strokes every curve afresh and resets the
 * strips.
 */
#include "ui/framework/containers/MultiCurvesComponent.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <cmath>

namespace
{
// This is out of 255, so the tint covers the backdrop at about five percent.
constexpr std::uint8_t tintAlpha = 13;

std::array<juce::Colour, MultiCurvesComponent::maximumChannelCount> colourPair(juce::Colour base)
{
    // The left channel gets the base colour and the right the same colour scaled to five sevenths.
    return {base, UIColours::scaledChannels(base, UIColours::fiveSevenths)};
}
} // namespace

// millisecondCounter is declared before lastFrameMs, so it is already set when lastFrameMs reads
// it; the first update then adds only the time since construction.
MultiCurvesComponent::MultiCurvesComponent()
    : lineColours{colourPair(juce::Colour(0xff00b8f8)), colourPair(juce::Colour(0xff54bd61)),
                  colourPair(juce::Colour(0xffffa600)), colourPair(juce::Colour(0xffff6759))},
      lastFrameMs(millisecondCounter())
{
    // Draws the section's background itself, from the cached backdrop.
    setOpaque(true);
}

void MultiCurvesComponent::update()
{
    const juce::uint32 now = millisecondCounter();
    if (!paused)
        elapsedMs += static_cast<float>(now - lastFrameMs);
    lastFrameMs = now;
}

void MultiCurvesComponent::advanceFrame()
{
    update();
    // isShowing would ask the window system on every frame.
    if (!isVisible())
        return;
    // A picture asked for once is not asked for again while its paint is on its way.
    const Picture picture = currentPicture(paintedScale);
    // An empty shown, before any paint, never equals a picture, so the first frame always
    // repaints.
    if (!(picture == shown))
    {
        shown = picture;
        repaint();
    }
}

void MultiCurvesComponent::mouseDown(const juce::MouseEvent&)
{
    // Only the clock stops; advanceFrame keeps running and still repaints when the shapes change.
    paused = !paused;
}

void MultiCurvesComponent::resized()
{
    // Integer halving: a height of 101 gives 50.
    halfHeight = static_cast<float>(getHeight() / 2);
    // For a width of 350, xStep is 5 pixels per point. phaseStep makes the 70 points span two sine
    // periods.
    xStep = static_cast<float>(getWidth()) / resolution;
    phaseStep = 4.0f * juce::MathConstants<float>::pi / resolution;
    lineWidth = UIMetrics::of(*this).lineWidth();
    // The size changed, so the cached image of what lies beneath no longer fits.
    backdrop.invalidate();
}

void MultiCurvesComponent::moved()
{
    backdrop.invalidate();
}

void MultiCurvesComponent::parentHierarchyChanged()
{
    lineWidth = UIMetrics::of(*this).lineWidth();
    backdrop.invalidate();
}

juce::Colour MultiCurvesComponent::tintFor(float delayTimeMs)
{
    // A delay of 30 gives paleness 1, so the darkened colour is kept. A delay of 20 gives 1/2 and
    // 10 gives 1/3. lift moves each channel that share of its distance back from white, so shorter
    // delays come out paler.
    const float paleness = 1.0f / ((30.0f - delayTimeMs) / 10.0f + 1.0f);
    const auto darkened = UIColours::scaledChannels(juce::Colour(0xff00b8f8), UIColours::fiveSevenths);
    const auto lift = [paleness](std::uint8_t c) {
        return static_cast<std::uint8_t>(std::clamp(255.0f - static_cast<float>(255 - c) * paleness, 0.0f, 255.0f));
    };
    return juce::Colour(lift(darkened.getRed()), lift(darkened.getGreen()), lift(darkened.getBlue()), tintAlpha);
}

MultiCurvesComponent::Shapes MultiCurvesComponent::currentShapes() const
{
    // Counts beyond the colours are not drawn.
    return {std::clamp(channelCount.load(), 0, maximumChannelCount),
            std::clamp(lineCount.load(), 0, maximumLineCount),
            lineOffset.load(),
            stereoWidth.load(),
            depthLeft.load(),
            depthRight.load(),
            linkedDepths.load(),
            feedback.load(),
            getWidth(),
            getHeight(),
            lineWidth};
}

MultiCurvesComponent::Picture MultiCurvesComponent::currentPicture(float scale) const
{
    // The picture keeps only the step PeriodicStrips::stepOf gives for the shift, period and
    // scale. Frames with equal step, shapes and tint compare equal and skip the repaint.
    return {currentShapes(), PeriodicStrips::stepOf(shiftOf(phase0()), 0.5f * resolution * xStep, scale),
            tintFor(delayTime)};
}

float MultiCurvesComponent::phase0() const
{
    // The phase is counted in resolution points. At rate 5 it grows by about 0.03 points per
    // millisecond, so one period of 35 points passes in roughly 1.2 seconds.
    return std::sqrt(rate.load()) / 30.0f * elapsedMs * 0.4f;
}

float MultiCurvesComponent::shiftOf(float phase) const
{
    // Two periods span the resolution; the remainder keeps the shift small however long it ran.
    return std::fmod(phase, 0.5f * resolution) * xStep;
}

float MultiCurvesComponent::depthOf(int channel, const Shapes& shapes) const
{
    // The right channel always uses depthRight, and linked depths make the left one use it as
    // well.
    return channel == 1 || shapes.linkedDepths ? shapes.depthRight : shapes.depthLeft;
}

float MultiCurvesComponent::spreadOf(int channel, int line, const Shapes& shapes) const
{
    // Clamping to 1 avoids dividing by zero when the line count is 0.
    const auto lines = static_cast<float>(std::max(shapes.lines, 1));
    return 2.0f * juce::MathConstants<float>::pi *
           (-shapes.stereoWidth * static_cast<float>(channel) * 0.5f -
            shapes.lineOffset * static_cast<float>(line) * 0.5f / lines);
}

float MultiCurvesComponent::heightAt(float k, float phase, float spread, float depth) const
{
    // A depth of 1 swings the curve across the whole height around the centre line.
    return std::sin(spread + (k - phase) * phaseStep) * halfHeight * depth + halfHeight;
}

juce::Path MultiCurvesComponent::curvePath(int channel, int line, float width) const
{
    return curvePathFor(channel, line, currentShapes(), phase0(), width);
}

juce::Path MultiCurvesComponent::curvePathFor(int channel, int line, const Shapes& shapes, float phase,
                                              float width) const
{
    const float depth = depthOf(channel, shapes);
    const float spread = spreadOf(channel, line, shapes);

    juce::Path path;
    // Starting and ending on the centre line gives each curve its vertical strokes at both edges.
    path.startNewSubPath(0.0f, halfHeight);
    for (int k = 0; static_cast<float>(k) <= resolution; ++k)
        path.lineTo(static_cast<float>(k) * xStep, heightAt(static_cast<float>(k), phase, spread, depth));
    path.lineTo(width, halfHeight);
    return path;
}

juce::Path MultiCurvesComponent::wavePath(int channel, int line, const Shapes& shapes, float phase, float width) const
{
    // The same points as the curve's, carried on beyond both ends.
    const float depth = depthOf(channel, shapes);
    const float spread = spreadOf(channel, line, shapes);
    // For width 350 and xStep 5, k runs from -1 to 71, one point past each edge, so the stroke
    // never ends inside the strip.
    const int last = static_cast<int>(std::ceil(width / xStep)) + 1;
    juce::Path path;
    for (int k = -1; k <= last; ++k)
    {
        const float x = static_cast<float>(k) * xStep;
        const float y = heightAt(static_cast<float>(k), phase, spread, depth);
        if (k == -1)
            path.startNewSubPath(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

juce::PathStrokeType MultiCurvesComponent::strokeFor(const Shapes& shapes) const
{
    // Feedback 0.5 draws the curves at 1.5 times the line width.
    return {(shapes.feedback + 1.0f) * shapes.lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt};
}

void MultiCurvesComponent::drawWaves(juce::Graphics& g, const Shapes& shapes, float offset, float width) const
{
    // Left curves and low lines last, on top.
    const auto stroke = strokeFor(shapes);
    for (int channel = shapes.channels - 1; channel >= 0; --channel)
        for (int line = shapes.lines - 1; line >= 0; --line)
        {
            // The clamped counts keep both indexes within lineColours.
            g.setColour(lineColours[static_cast<std::size_t>(line)][static_cast<std::size_t>(channel)]);
            // The pixel offset becomes a phase in points, the unit heightAt expects.
            g.strokePath(wavePath(channel, line, shapes, offset / xStep, width), stroke);
        }
}

void MultiCurvesComponent::drawEnds(juce::Graphics& g, const Shapes& shapes, float phase) const
{
    // Each curve starts and ends on the centre line at the edges: the short vertical strokes there
    // do not move with the waves.
    const float thickness = (shapes.feedback + 1.0f) * shapes.lineWidth;
    const float right = static_cast<float>(shapes.width);
    for (int channel = shapes.channels - 1; channel >= 0; --channel)
        for (int line = shapes.lines - 1; line >= 0; --line)
        {
            const float depth = depthOf(channel, shapes);
            const float spread = spreadOf(channel, line, shapes);
            const float first = heightAt(0.0f, phase, spread, depth);
            const float last = heightAt(resolution, phase, spread, depth);
            g.setColour(lineColours[static_cast<std::size_t>(line)][static_cast<std::size_t>(channel)]);
            // Each bar reaches from the centre line to the curve's edge point and is centred on
            // the edge, so half of it falls outside the component.
            g.fillRect(juce::Rectangle<float>(-0.5f * thickness, std::min(first, halfHeight), thickness,
                                              std::abs(first - halfHeight)));
            g.fillRect(juce::Rectangle<float>(right - 0.5f * thickness, std::min(last, halfHeight), thickness,
                                              std::abs(last - halfHeight)));
        }
}

void MultiCurvesComponent::paint(juce::Graphics& g)
{
    // Strips and backdrop are kept at physical pixel scale, so a change of display scale counts as
    // a change of picture.
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const Shapes shapes = currentShapes();
    const float phase = phase0();
    const float period = 0.5f * resolution * xStep;
    const auto tint = tintFor(delayTime);

    const juce::Image& under = backdrop.imageFor(*this, scale, tint);
    if (shapes == stripShapes && scale == stripScale)
    {
        // The callback lets the strip cache draw the waves at the offset and width it needs.
        strips.draw(g, under, shiftOf(phase), period, scale,
                    [this, &shapes](juce::Graphics& s, float offset, float width) { drawWaves(s, shapes, offset, width); });
        // The edge bars do not slide with the strips, so they are drawn on every steady frame.
        drawEnds(g, shapes, phase);
    }
    else
    {
        // Shapes on the move (a knob turning) are drawn as they are; strips wait for a steady frame.
        PeriodicStrips::drawAtPhysicalScale(g, under, scale);
        // The cache is emptied and the shapes and scale recorded here, so the next paint with
        // unchanged shapes takes the strip path.
        strips.clear();
        stripShapes = shapes;
        stripScale = scale;
        const auto stroke = strokeFor(shapes);
        for (int channel = shapes.channels - 1; channel >= 0; --channel)
            for (int line = shapes.lines - 1; line >= 0; --line)
            {
                g.setColour(lineColours[static_cast<std::size_t>(line)][static_cast<std::size_t>(channel)]);
                g.strokePath(curvePathFor(channel, line, shapes, phase, static_cast<float>(shapes.width)), stroke);
            }
    }

    g.setColour(juce::Colour(0xffffffff));
    // The border width is the line width cut to a whole number: 1.5 gives 1.
    g.drawRect(getLocalBounds(), static_cast<int>(shapes.lineWidth));

    // Recording what was actually painted lets advanceFrame compare the next frame against it.
    shown = {shapes, PeriodicStrips::stepOf(shiftOf(phase), period, scale), tint};
    paintedScale = scale;
}
