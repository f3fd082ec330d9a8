/*
 * Draws a phaser display clipped to an hourglass path: a frequency grid laid out on a note scale,
 * then gradient-filled notch bars for each channel when both notes and spreads are set, then the
 * outline. attach looks up the host frequency parameter by id. A left-button press records the
 * current frequency as a note, each drag writes a new frequency through a gesture begun at the
 * press, and release ends that gesture.
 */
#include "ui/framework/containers/PhaserViewContainer.h"

#include "engine/kernel/PitchConversions.h"
#include "engine/parameters/Parameter.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float semitonesAcrossPhaser = 127.0f;
constexpr std::uint8_t phaserFaintGridAlpha = 0x1a;
constexpr std::uint8_t phaserMajorGridAlpha = 0x66;

juce::Colour phaserWhite(std::uint8_t alpha)
{
    return UIColours::withAlphaByte(UIColours::white, alpha);
}
} // namespace

PhaserViewContainer::PhaserViewContainer(Parameter* described, Parameter* frequency, std::string titleText)
    : UIContainer(described, std::move(titleText)), frequencyParameter(frequency)
{
}

void PhaserViewContainer::attach(juce::AudioProcessorValueTreeState& parameterState)
{
    state = &parameterState;
    hostFrequency = frequencyParameter != nullptr
                        ? parameterState.getParameter(juce::String::fromUTF8(frequencyParameter->id.c_str()))
                        : nullptr;
}

float PhaserViewContainer::positionOfFrequency(float hertz) const
{
    // Converts hertz to a MIDI note, 440 Hz being 69. With the edges at notes 13 and 138, 440 Hz
    // sits at (69 - 13) / 125 = 0.448, and frequencies off the display clamp to the edges.
    const float note = 12.0f * std::log2(hertz / 440.0f) + 69.0f;
    return std::clamp((note - static_cast<float>(lowNote)) / static_cast<float>(highNote - lowNote), 0.0f, 1.0f);
}

float PhaserViewContainer::notchPosition(int channel, int k) const
{
    // Bars spread symmetrically about the centre note, closer together near it; counted in
    // floating point, so that an even count also centres.
    const auto count = static_cast<float>(notchCount);
    // The atanh argument stays strictly inside -1..1, because k lies at most (count - 1) / 2 from
    // the middle. Example: with 4 bars, k = 0 gives atanh(-0.75) = -0.973, negated to 0.973; k = 3
    // mirrors it to -0.973.
    const float offset = -std::atanh((static_cast<float>(k) - (count - 1.0f) / 2.0f) * 2.0f / count);
    // A spread of 24 gives 1, so an offset of 0.973 puts the bar 1.3 * 0.973 ≈ 1.27 semitones from
    // the centre note. Each further 25 raises the divisor tenfold, drawing the bars closer
    // together.
    const float spread = std::pow(10.0f, (spreads[channel] - 24.0f) * 0.05f * 0.8f);
    return (1.3f * offset / spread + notes[channel] - static_cast<float>(lowNote)) /
           static_cast<float>(highNote - lowNote);
}

void PhaserViewContainer::resized()
{
    UIContainer::resized();
    // Emptying the path makes the next paint rebuild it at the new size.
    outline.clear();
}

void PhaserViewContainer::buildOutline()
{
    // Whole pixels, as the shape was designed.
    const int w = getWidth();
    const int h = getHeight();
    const auto at = [](int value) { return static_cast<float>(value); };
    // Inset one pixel: straight left and right edges joined by two curves bowing toward the
    // middle, with the bottom curve's control point at two thirds of the height and the top
    // curve's at one third.
    outline.startNewSubPath(1.0f, 1.0f);
    outline.lineTo(1.0f, at(h - 1));
    outline.quadraticTo(at(w / 2), at(2 * h / 3), at(w - 1), at(h - 1));
    outline.lineTo(at(w - 1), 1.0f);
    outline.quadraticTo(at(w / 2), at(h / 3), 1.0f, 1.0f);
    outline.closeSubPath();
}

void PhaserViewContainer::paint(juce::Graphics& g)
{
    if (outline.isEmpty())
        buildOutline();
    const float line = metrics().lineWidth();

    juce::Graphics::ScopedSaveState keep(g);
    g.reduceClipRegion(outline);
    drawGrid(g);
    if (notes != nullptr && spreads != nullptr)
        drawNotches(g);
    // Half of it shows inside the clip.
    g.setColour(UIColours::dimmedIf(UIColours::white, dimmed));
    g.strokePath(outline, juce::PathStrokeType(3.0f * line, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void PhaserViewContainer::drawGrid(juce::Graphics& g) const
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    const float line = metrics().lineWidth();
    const auto linesAt = [this, width, height](const auto& frequencies) {
        juce::Path lines;
        for (const float frequency : frequencies)
        {
            const float x = width * positionOfFrequency(frequency);
            lines.startNewSubPath(x, 0.0f);
            lines.lineTo(x, height);
        }
        return lines;
    };
    const juce::PathStrokeType gridStroke(line, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour(phaserWhite(phaserFaintGridAlpha));
    g.strokePath(linesAt(minorFrequencies), gridStroke);
    g.setColour(phaserWhite(phaserMajorGridAlpha));
    g.strokePath(linesAt(majorFrequencies), gridStroke);

    juce::Path centre;
    centre.startNewSubPath(0.0f, height / 2.0f);
    centre.lineTo(width, height / 2.0f);
    g.setColour(phaserWhite(phaserFaintGridAlpha));
    g.strokePath(centre, juce::PathStrokeType(line, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void PhaserViewContainer::drawNotches(juce::Graphics& g) const
{
    const int w = getWidth();
    const int half = getHeight() / 2;
    const auto width = static_cast<float>(w);
    // Dimming scales the bars' alpha by the shared dimmed alpha as a fraction of 255.
    const float alpha = barAlpha * (dimmed ? static_cast<float>(UIColours::dimmedAlpha) / 255.0f : 1.0f);
    const auto stop = [alpha](juce::uint32 argb) { return juce::Colour(argb).withAlpha(alpha); };

    juce::ColourGradient gradient(stop(0xff977be4), 0.0f, 0.0f, stop(0xffff6759), width, 0.0f, false);
    gradient.addColour(0.2, stop(0xff00b8f8));
    gradient.addColour(0.4, stop(0xff54bd61));
    gradient.addColour(0.6, stop(0xffffcc00));
    gradient.addColour(0.8, stop(0xffffa600));

    // Example: barWidth 4 on a 500 pixel display gives a half-width of 2.2 pixels.
    const float halfBar = barWidth * 0.5f * width * 0.0022f;
    juce::Path bars;
    for (int channel = 0; channel < 2; ++channel)
        for (int k = 0; k < notchCount; ++k)
        {
            const float position = notchPosition(channel, k);
            // Written this way, the test also skips a NaN position.
            if (!(position >= 0.0f && position <= 1.0f))
                continue;
            const float centre = position * width;
            bars.addRectangle(centre - halfBar, static_cast<float>(channel * half), 2.0f * halfBar,
                              static_cast<float>(half));
        }
    g.setGradientFill(gradient);
    g.fillPath(bars);
}

void PhaserViewContainer::mouseDown(const juce::MouseEvent& event)
{
    // No control editor for the display: a right click does nothing.
    if (event.mods.isRightButtonDown() || hostFrequency == nullptr)
        return;
    gesture.begin(state);
    pressX = event.x;
    pressY = event.y;
    // The host value is normalised, so it is converted to hertz before becoming a note.
    pressNote = hzToNote(hostFrequency->convertFrom0to1(hostFrequency->getValue()));
}

void PhaserViewContainer::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || hostFrequency == nullptr || !gesture.isActive() || getWidth() <= 0)
        return;
    // Example: on a display 254 pixels wide, dragging 2 pixels right adds 1 semitone to the note
    // at the press.
    const float note = static_cast<float>(event.x - pressX) / static_cast<float>(getWidth()) * semitonesAcrossPhaser +
                       pressNote;
    gesture.write(hostFrequency, noteToFrequency(note));
}

void PhaserViewContainer::mouseUp(const juce::MouseEvent&)
{
    gesture.end();
}
