/*
 * Lays sixteen CurveSequencerStep components over a CurveSequencerGrid, which holds raw pointers
 * to them. Step i is bound to value parameter i and, with 32 parameters, to type parameter i + 16.
 * On each tick, update follows the playhead, then repaints every step whose takeChanges reports a
 * change and passes its value to stepValueChanged. That sets the previous step's end value so
 * adjacent curves meet. setColour shades the steps by group, and mouseDown offers the value or
 * type parameter under the pointer to the control editor.
 */
#include "ui/framework/containers/CurveSequencerContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/views/CurveSequencerGrid.h"
#include "ui/views/CurveSequencerStep.h"

#include <cmath>

namespace
{
constexpr std::size_t curveSequencerTypedCount = 32;
constexpr float curveSequencerTypedFraction = 0.88f;
constexpr float curveSequencerGroupShade = 0.7692308f;
} // namespace

CurveSequencerContainer::CurveSequencerContainer(Parameter* first, std::vector<Parameter*> extra, std::string titleText)
    : UIContainer(first, std::move(titleText)), grid(std::make_unique<CurveSequencerGrid>())
{
    // Host changes and preset loads reach the steps on the editor's ticks.
    hasLiveValues = true;
    // Putting first at the front makes index i the value of step i.
    extra.insert(extra.begin(), first);
    // Exactly 32 parameters means typed: the curve takes 0.88 of each step's height and the footer
    // 0.12; any other count gives the curve the full height.
    const bool typed = extra.size() == curveSequencerTypedCount;
    curveFraction = typed ? curveSequencerTypedFraction : 1.0f;

    for (std::size_t i = 0; i < static_cast<std::size_t>(stepCountLimit); ++i)
    {
        // A shorter list than the builder allows leaves the missing steps unbound.
        auto* value = i < extra.size() ? extra[i] : nullptr;
        // Typed means 32 entries, so i + 16 runs from 16 to 31.
        auto* type = typed ? extra[i + static_cast<std::size_t>(stepCountLimit)] : nullptr;
        auto& step = steps.emplace_back(std::make_unique<CurveSequencerStep>(static_cast<int>(i), value, type));
        // The step reports back to this container through the delegate interface.
        step->delegate = this;
        step->curveFraction = curveFraction;
        grid->steps.push_back(step.get());
        addAndMakeVisible(*step);
    }
    grid->curveFraction = curveFraction;
    addAndMakeVisible(*grid);
}

// The steps go before the grid that points at them.
CurveSequencerContainer::~CurveSequencerContainer()
{
    grid->steps.clear();
    steps.clear();
}

void CurveSequencerContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    grid->state = &state;
    for (auto& step : steps)
        step->attach(state);
}

void CurveSequencerContainer::stepValueChanged(int stepIndex, float value)
{
    // Indices outside the steps are ignored.
    if (!juce::isPositiveAndBelow(stepIndex, static_cast<int>(steps.size())))
        return;
    const auto count = static_cast<int>(steps.size());
    // The previous step wraps around: with 16 steps, step 0's previous is (0 + 16 - 1) % 16 = 15.
    auto& previous = *steps[static_cast<std::size_t>((stepIndex + count - 1) % count)];
    // A step of type typeFromTop starts from the top, so the segment before it ends at 1 instead
    // of at this step's value.
    const bool fromTop = steps[static_cast<std::size_t>(stepIndex)]->type == CurveSequencerStep::typeFromTop;
    previous.endValue = fromTop ? 1.0f : value;
    previous.repaint();
}

void CurveSequencerContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    for (auto& step : steps)
        step->setColour(colour);
    applyGroupColours();
}

void CurveSequencerContainer::applyGroupColours()
{
    // The group size is the first nonzero floor of groupLength times 1, 4 or 16: 0.5 gives 0, then
    // 2, so two steps per shade; a length too small for all three keeps one shade over all 16
    // steps.
    const float a = groupLength;
    int groupSize = stepCountLimit;
    for (const float scale : {1.0f, 4.0f, 16.0f})
        if (const auto size = static_cast<int>(std::floor(a * scale)); size != 0)
        {
            groupSize = size;
            break;
        }
    const juce::Colour shades[] = {accentColour, UIColours::scaledChannels(accentColour, curveSequencerGroupShade)};
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i]->setColour(shades[(static_cast<int>(i) / std::max(groupSize, 1)) % 2]);
}

void CurveSequencerContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    for (auto& step : steps)
        step->setDimmed(shouldBeDimmed);
    grid->dimmed = shouldBeDimmed;
    grid->repaint();
}

void CurveSequencerContainer::resized()
{
    UIContainer::resized();
    const auto area = getContentBounds();
    grid->setBounds(area);
    // Every slot is a sixteenth of the width whatever stepCount is, so the hidden steps keep their
    // places; with a width of 100 each step is 6.25, so step 1 sits at x 6 and is 7 wide,
    // overlapping its neighbour instead of leaving a gap.
    const float stepWidth = static_cast<float>(area.getWidth()) / static_cast<float>(stepCountLimit);
    for (std::size_t j = 0; j < steps.size(); ++j)
    {
        steps[j]->setBounds(static_cast<int>(std::floor(stepWidth * static_cast<float>(j))) + area.getX(), area.getY(),
                            static_cast<int>(std::ceil(stepWidth)), area.getHeight());
        steps[j]->setVisible(static_cast<int>(j) < stepCount);
    }
}

void CurveSequencerContainer::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        return;
    const auto onGrid = event.getEventRelativeTo(grid.get());
    const auto column = static_cast<std::size_t>(grid->columnAt(onGrid.position.x));
    // A click outside every step's column offers nothing.
    if (column >= steps.size())
        return;
    const auto& step = *steps[column];
    const float curve = grid->curveHeight();
    // Below the curve's height the click is in the footer and offers the type; without a positive
    // curve height it always offers the value, and a null parameter offers nothing.
    const bool inFooter = curve > 0.0f && onGrid.position.y > curve;
    auto* offered = inFooter ? step.typeParameter : step.valueParameter;
    if (offered != nullptr)
        offerToControlEditor({ControlEditorEntry(juce::String::fromUTF8(offered->id.c_str()), offered)});
}

void CurveSequencerContainer::followPlayhead()
{
    // No playhead is shown while dimmed or when nothing feeds one.
    if (dimmed || playheadSource == nullptr)
        return;
    const float position = EngineCells::read(playheadSource);
    if (!std::isfinite(position))
        return;
    // Position 3.4 gives step 3 at phase 0.4; positions before the first step or past the last are
    // ignored.
    const float whole = std::floor(position);
    if (whole < 0.0f || whole >= static_cast<float>(steps.size()))
        return;
    auto* step = steps[static_cast<std::size_t>(whole)].get();
    if (currentStep != nullptr && currentStep != step)
    {
        // The step the playhead has left is set to phase -1 and marked dirty.
        currentStep->phase = -1.0f;
        currentStep->dirty = true;
    }
    const float phase = position - whole;
    // The level is the float right after the position.
    const float level = EngineCells::read(playheadSource + 1);
    // The step is marked dirty only when its phase or level changes, so a playhead standing still
    // marks nothing.
    if (step->phase != phase || step->level != level)
    {
        step->phase = phase;
        step->level = level;
        step->dirty = true;
    }
    currentStep = step;
}

void CurveSequencerContainer::update()
{
    followPlayhead();
    for (auto& step : steps)
    {
        // A changed step repaints with its footer and relinks the end of the step before it; an
        // unchanged step that is not dimmed and is still flashing advances its flash and repaints.
        if (step->takeChanges())
        {
            step->repaint();
            step->footer->repaint();
            stepValueChanged(step->index, step->value);
        }
        else if (!step->dimmed && step->flash.flashing)
        {
            step->flash.advance();
            step->repaint();
        }
    }
}
