/*
 * Overlays a row of sequencer steps with labelled horizontal lines, one column per step, and a
 * footer below the curve area, which takes curveFraction of the height. Dragging in the curve area
 * writes each crossed step's value, optionally snapped to a line. Dragging from the footer copies
 * the pressed step's type; releasing in the pressed column cycles that type. All writes share one
 * gesture, from press to release.
 */
#include "ui/views/CurveSequencerGrid.h"

#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"
#include "ui/lookandfeel/UIMetrics.h"
#include "ui/views/CurveSequencerStep.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float curveGridLineAlpha = 0.4f;
constexpr float curveGridFontShare = 0.06f;
constexpr float curveGridSmallestRange = 0.01f;
} // namespace

CurveSequencerGrid::CurveSequencerGrid()
    : gridLines{{1.0f, "1", false, curveGridLineAlpha},          {0.75f, "3/4", false, curveGridLineAlpha},
                {0.6666667f, "2/3", false, curveGridLineAlpha},  {0.5f, "1/2", false, curveGridLineAlpha},
                {0.33333334f, "1/3", false, curveGridLineAlpha}, {0.25f, "1/4", false, curveGridLineAlpha},
                {0.0f, "0", false, curveGridLineAlpha}},
      font(getUIBaseFont())
{
    // Labels are created in gridLines order, so paint can pair labels[i] with gridLines[i].
    for (const auto& line : gridLines)
    {
        auto& label = labels.emplace_back(std::make_unique<juce::Label>(juce::String(), line.label));
        label->setJustificationType(juce::Justification::right);
        label->setFont(font);
        label->setInterceptsMouseClicks(false, false);
        addAndMakeVisible(*label);
    }
}

CurveSequencerGrid::~CurveSequencerGrid() = default;

int CurveSequencerGrid::columnAt(float x) const noexcept
{
    const float width = static_cast<float>(getWidth());
    if (width <= 0.0f || columns <= 0 || !std::isfinite(x))
        return 0;
    // Width 400 with 8 columns puts x = 130 in column floor(2.6) = 2; points outside the grid
    // clamp to the first or last column.
    const float column = std::floor(x / width * static_cast<float>(columns));
    return static_cast<int>(std::clamp(column, 0.0f, static_cast<float>(columns - 1)));
}

float CurveSequencerGrid::curveHeight() const noexcept
{
    return static_cast<float>(getHeight()) * curveFraction;
}

CurveSequencerStep* CurveSequencerGrid::stepAt(int column) const noexcept
{
    return juce::isPositiveAndBelow(column, static_cast<int>(steps.size())) ? steps[static_cast<std::size_t>(column)]
                                                                            : nullptr;
}

float CurveSequencerGrid::valueAt(float y) const noexcept
{
    const float height = curveHeight();
    if (height <= 0.0f)
        return 0.0f;
    // Measured up from the curve area's bottom: y = 0 gives 1, and points in the footer clamp to
    // 0.
    const float v = std::clamp((height - y) / height, 0.0f, 1.0f);
    if (!snapToLines)
        return v;
    float nearest = 1.0f;
    float distance = 1.0f;
    for (const auto& line : gridLines)
    {
        // This uses the same mapping as lineY, so a snapped value lands on a drawn line. With
        // topValue 1 and range 1, v = 0.7 snaps to 2/3 (0.033 away) rather than 3/4 (0.05 away).
        const float position = (line.value - topValue) / std::max(valueRange, curveGridSmallestRange) + topValue;
        if (std::abs(position - v) < distance)
        {
            distance = std::abs(position - v);
            nearest = position;
        }
    }
    return nearest;
}

void CurveSequencerGrid::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
        return;
    gesture.begin(state);
    pressX = event.x;
    pressY = event.y;
    const float height = curveHeight();
    pressInFooter = height > 0.0f && event.position.y > height;
    pressColumn = columnAt(event.position.x);
    // The press itself writes the value under the pointer. For a footer press it changes nothing,
    // because the step under the pointer is the pressed one.
    mouseDrag(event);
}

void CurveSequencerGrid::mouseDrag(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown() || !gesture.isActive())
        return;
    auto* step = stepAt(columnAt(event.position.x));
    if (step == nullptr)
        return;
    if (pressInFooter)
    {
        const auto* pressed = stepAt(pressColumn);
        if (pressed == nullptr || step == pressed || step->typeParameter == nullptr)
            return;
        // The step under the pointer takes the pressed step's type; the pressed step itself is
        // skipped above.
        step->setType(pressed->type);
        gesture.write(step->hostTypeParameter, static_cast<float>(pressed->type));
        return;
    }
    if (step->valueParameter == nullptr)
        return;
    const float v = valueAt(event.position.y);
    step->value = v;
    step->repaint();
    // v maps linearly into the step's range: with valueMin 0 and valueMax 10, v = 0.25 writes 2.5.
    gesture.write(step->hostValueParameter, step->valueMin + (step->valueMax - step->valueMin) * v);
}

void CurveSequencerGrid::mouseUp(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() && gesture.isActive() && pressInFooter)
    {
        auto* step = stepAt(pressColumn);
        if (step != nullptr && step->typeParameter != nullptr && columnAt(event.position.x) == pressColumn)
        {
            // Types wrap from typeCount - 1 back to 0. A footer drag that returns to the pressed
            // column also cycles on release.
            const int next = step->type >= CurveSequencerStep::typeCount - 1 ? 0 : step->type + 1;
            step->setType(next);
            gesture.write(step->hostTypeParameter, static_cast<float>(next));
        }
        pressInFooter = false;
    }
    gesture.end();
}

void CurveSequencerGrid::resized()
{
    // Label fonts follow 6% of the height; labels whose font already matches are not repainted.
    font.setHeight(curveGridFontShare * static_cast<float>(getHeight()));
    for (auto& label : labels)
        if (label->getFont() != font)
        {
            label->setFont(font);
            label->repaint();
        }
}

float CurveSequencerGrid::lineY(const GridLine& line, float height) const noexcept
{
    // With topValue 1, range 1 and a curve height of 200, the 3/4 line sits at y = 50. With range
    // 0.5, the 1/4 line falls at 300, below the curve area, and paint hides it.
    return (topValue - line.value) * height / std::max(valueRange, curveGridSmallestRange) + (1.0f - topValue) * height;
}

void CurveSequencerGrid::paint(juce::Graphics& g)
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    const float curve = curveHeight();
    const float halfLine = UIMetrics::of(*this).halfLineWidth();
    const juce::PathStrokeType hairline(0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const auto white = juce::Colour(0xffffffff);

    juce::Path allLines;
    for (std::size_t i = 0; i < gridLines.size(); ++i)
    {
        const auto& line = gridLines[i];
        auto& label = *labels[i];
        const float y = lineY(line, curve);
        // The negated test also hides a line whose y is NaN.
        if (!(y <= curve))
        {
            label.setVisible(false);
            continue;
        }
        juce::Path path;
        path.startNewSubPath(0.0f, y);
        path.lineTo(width, y);
        if (drawLinesTogether)
            allLines.addPath(path);
        else
        {
            g.setColour(dimmed ? UIColours::withAlphaByte(white, 0x1A) : white.withAlpha(0.8f * line.alpha));
            g.strokePath(path, hairline);
        }
        const float fontHeight = label.getFont().getHeight();
        // A label sits 1.5 font heights above its line, or starts on it when labelBelow is set, in
        // a box two font heights tall.
        label.setBounds(0, static_cast<int>(line.labelBelow ? y : y - 1.5f * fontHeight), getWidth(),
                        static_cast<int>(2.0f * fontHeight));
        label.setVisible(true);
    }
    if (drawLinesTogether && !gridLines.empty())
    {
        g.setColour(dimmed ? UIColours::withAlphaByte(white, 0x1A) : white.withAlpha(0.8f * gridLines.front().alpha));
        g.strokePath(allLines, hairline);
    }

    juce::Path frame;
    for (int i = 0; i < columns; ++i)
    {
        const float x = static_cast<float>(i) * width / static_cast<float>(columns);
        frame.startNewSubPath(x, 0.0f);
        frame.lineTo(x, height);
    }
    frame.startNewSubPath(0.0f, curve);
    frame.lineTo(width, curve);
    const auto frameColour = UIColours::dimmedIf(white, dimmed);
    const juce::PathStrokeType thin(halfLine, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    g.setColour(frameColour);
    g.strokePath(frame, thin);
    g.drawRect(juce::Rectangle<float>(0.0f, 0.0f, width, height), halfLine);
}
