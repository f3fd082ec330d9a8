/*
 * Draws one curve-sequencer column and keeps its value and curve type in step with two host
 * parameters. Host callbacks only park the newest value in an atomic slot and raise dirty.
 * takeChanges, run on the message thread, swaps each slot back to NaN and turns what it held into
 * the 0..1 level and the type. attach connects the listeners and takes whatever they have already
 * parked. Painting reads only these fields: startLevel and endLevel pick the segment's ends by
 * type, drawSegment strokes and fills it, and paint adds the flash, the handle and the playhead.
 */
#include "ui/views/CurveSequencerStep.h"

#include "engine/parameters/Parameter.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"
#include "ui/views/CurveSequencerStepDelegate.h"

#include <cmath>
#include <limits>

namespace
{
// NaN marks an empty slot: no finite host value can be mistaken for it, and takeChanges tests for
// it with std::isnan.
constexpr float curveStepNoPendingValue = std::numeric_limits<float>::quiet_NaN();
constexpr int curveStepSmoothPoints = 20;
constexpr std::uint8_t curveStepDimmedAlpha = 0x33;
constexpr float curveStepHandleLightening = 0.7692308f;
constexpr std::uint8_t curveStepHandleAlpha = 0xB2;
const juce::Colour curveStepPlayheadColour{0xffeee2df};

// The identifier used both to connect to the state and to recognise the parameter in
// parameterChanged, built from the range copy's id.
juce::String curveStepIdentifierOf(const ParameterRangeCopy& range)
{
    return juce::String::fromUTF8(range.id.c_str());
}
} // namespace

CurveSequencerStep::CurveSequencerStep(int stepIndex, Parameter* valueParameterToShow, Parameter* typeParameterToShow)
    : valueRange(ParameterRangeCopy::of(valueParameterToShow)), footer(std::make_unique<CurveSequencerStepFooter>()),
      valueParameter(valueParameterToShow), typeParameter(typeParameterToShow), index(stepIndex),
      valueId(curveStepIdentifierOf(valueRange)), pendingValue(curveStepNoPendingValue),
      pendingType(curveStepNoPendingValue)
{
    // Without a type parameter, parameterChanged skips the type branch because typeParameter is
    // null, so the type stays 0.
    if (typeParameter != nullptr)
    {
        typeRange = ParameterRangeCopy::of(typeParameter);
        typeId = curveStepIdentifierOf(*typeRange);
    }
    addAndMakeVisible(*footer);
}

// The connections remove the listener first (declared last).
CurveSequencerStep::~CurveSequencerStep() = default;

void CurveSequencerStep::attach(juce::AudioProcessorValueTreeState& parameterState)
{
    state = &parameterState;
    // Each connection is made only for a parameter the step has; if connect fails, the host
    // pointer stays null.
    if (valueParameter != nullptr && valueConnection.connect(parameterState, valueId))
        hostValueParameter = valueConnection.getHostParameter();
    if (typeParameter != nullptr && typeConnection.connect(parameterState, typeId))
        hostTypeParameter = typeConnection.getHostParameter();
    // dirty is forced so that takeChanges does not return early and applies whatever the
    // connections parked. It is raised again afterwards so that the container's next tick repaints
    // the step and tells the delegate.
    dirty = true;
    takeChanges();
    dirty = true;
}

void CurveSequencerStep::parameterChanged(const juce::String& identifier, float newValue)
{
    // This can run on any thread and only stores the newest value, so a second change before the
    // next tick overwrites the first. Identifiers of other parameters still raise dirty.
    if (valueParameter != nullptr && identifier == valueId)
        pendingValue = newValue;
    else if (typeParameter != nullptr && identifier == typeId)
        pendingType = newValue;
    dirty = true;
}

bool CurveSequencerStep::takeChanges()
{
    // exchange clears dirty in the same step that reads it. A host change that lands after this
    // point raises it again and is taken on the next tick instead of being lost.
    if (!dirty.exchange(false))
        return false;
    const float hostValue = pendingValue.exchange(curveStepNoPendingValue);
    // The host value becomes a 0..1 level through valueMin and valueMax: with min -1 and max 1, a
    // host value of 0 gives 0.5.
    if (!std::isnan(hostValue))
        value = (hostValue - valueMin) / (valueMax - valueMin);
    const float hostType = pendingType.exchange(curveStepNoPendingValue);
    if (!std::isnan(hostType))
    {
        // Rounding lets a host value such as 2.9999 still select type 3.
        type = static_cast<int>(std::round(hostType));
        footer->type = type;
    }
    return true;
}

float CurveSequencerStep::startLevel() const noexcept
{
    // Only typeFromTop starts at the top of the curve area; every other type starts at the step's
    // value.
    switch (type)
    {
    case typeFromTop:
        return 1.0f;
    default:
        return value;
    }
}

float CurveSequencerStep::endLevel() const noexcept
{
    // Types 1 and 4 meet the next step and type 2 rises to the top. Hold and typeFromTop end at
    // the step's own value, so type 3 falls from 1 down to it.
    switch (type)
    {
    case 1:
    case 4:
        return endValue;
    case 2:
        return 1.0f;
    default:
        return value;
    }
}

void CurveSequencerStep::setType(int newType)
{
    // Unlike takeChanges, this writes no host parameter; it only changes what the step and footer
    // show.
    type = newType;
    footer->type = newType;
    repaint();
    footer->repaint();
}

void CurveSequencerStep::setColour(juce::Colour newColour)
{
    colour = newColour;
    footer->colour = newColour;
    repaint();
    footer->repaint();
}

void CurveSequencerStep::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    footer->dimmed = shouldBeDimmed;
    repaint();
    footer->repaint();
}

void CurveSequencerStep::resized()
{
    const float width = static_cast<float>(getWidth());
    const float height = static_cast<float>(getHeight());
    // The footer takes the rest of the height below the curve area: with height 100 and
    // curveFraction 0.88, the curve area is 88 high and the footer starts at y 88 with height 12.
    curveArea = {0.0f, 0.0f, width, curveFraction * height};
    footer->setBounds(0, static_cast<int>(curveFraction * height), getWidth(),
                      static_cast<int>((1.0f - curveFraction) * height));
}

void CurveSequencerStep::drawSegment(juce::Graphics& g, float width, float height, float lineWidth) const
{
    const float start = startLevel();
    const float end = endLevel();
    // A non-finite level, such as a NaN value or endValue, draws nothing rather than a broken
    // path.
    if (!std::isfinite(start) || !std::isfinite(end))
        return;

    juce::Path segment;
    // Level 1 maps to the top of the curve area and level 0 to its bottom.
    segment.startNewSubPath(0.0f, (1.0f - start) * height);
    // Half-cosine ease: k = (1 − cos(pi·along))/2 runs from 0 to 1 with flat ends, and along 0.5
    // gives k 0.5, the midpoint between start and end. Every other type goes straight to the end
    // point below.
    if (type == 4)
        for (int i = 0; i <= curveStepSmoothPoints; ++i)
        {
            const float along = static_cast<float>(i) / static_cast<float>(curveStepSmoothPoints);
            const float pi = juce::MathConstants<float>::pi;
            const float k = 0.5f * std::sin(pi * along - pi / 2.0f) + 0.5f;
            segment.lineTo(along * width, ((1.0f - k) * (1.0f - start) + k * (1.0f - end)) * height);
        }
    segment.lineTo(width, (1.0f - end) * height);

    g.setColour(dimmed ? colour.withAlpha(curveStepDimmedAlpha) : colour);
    // The path is stroked before it is closed, so only the curve itself gets the outline and not
    // the sides and floor added below.
    g.strokePath(segment,
                 juce::PathStrokeType(1.5f * lineWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The same path is then extended down to the baseline and back, closing a fillable shape under
    // the curve.
    const float floor = (1.0f - baseline) * height;
    segment.lineTo(width, floor);
    segment.lineTo(0.0f, floor);
    segment.closeSubPath();
    const auto upper = colour.withAlpha(static_cast<std::uint8_t>(dimmed ? 0x33 : 0x80));
    const auto lower = colour.withAlpha(static_cast<std::uint8_t>(dimmed ? 0x0D : 0x33));
    // The fill has the upper alpha above half height and fades to the lower alpha at the bottom of
    // the curve area.
    g.setGradientFill(juce::ColourGradient(upper, 0.0f, height / 2.0f, lower, 0.0f, height, false));
    g.fillPath(segment);
}

void CurveSequencerStep::paint(juce::Graphics& g)
{
    const float width = curveArea.getWidth();
    const float height = curveArea.getHeight();
    const float lineWidth = UIMetrics::of(*this).lineWidth();

    drawSegment(g, width, height, lineWidth);

    // The flash overlay covers the whole step with flash.level as its alpha, so a level of 0
    // leaves it invisible.
    g.setColour(juce::Colour(0xffffffff).withAlpha(flash.level));
    g.fillRect(getLocalBounds());

    // A dimmed step shows neither its handle nor its playhead.
    if (dimmed)
        return;
    if (std::isfinite(value))
    {
        const float y = (1.0f - value) * height;
        juce::Path handle;
        handle.startNewSubPath(width / 2.0f, y + 0.5f * height * handleSpread);
        handle.lineTo(width / 2.0f, y - 0.5f * height * handleSpread);
        g.setColour(UIColours::towardsWhite(colour, curveStepHandleLightening).withAlpha(curveStepHandleAlpha));
        g.strokePath(handle, juce::PathStrokeType(8.0f * lineWidth, juce::PathStrokeType::curved,
                                                  juce::PathStrokeType::rounded));
    }
    // A negative or non-finite phase hides the playhead; the line is drawn over the full component
    // height.
    if (phase >= 0.0f && std::isfinite(phase))
    {
        const float x = width * phase;
        g.setColour(curveStepPlayheadColour);
        g.fillRect(x - lineWidth / 2.0f, 0.0f, lineWidth, static_cast<float>(getHeight()));
        // The dot sits at level, on the same 0..1 scale as value.
        if (std::isfinite(level))
        {
            const float dot = 8.0f * lineWidth;
            g.fillEllipse(x - dot / 2.0f, (1.0f - level) * height - dot / 2.0f, dot, dot);
        }
    }
}
