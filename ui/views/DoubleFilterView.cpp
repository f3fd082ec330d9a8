/*
 * Draws and edits two biquad sections, low-pass A and high-pass B, on one pad. Its x axis is log
 * frequency, from minimumFrequency over octaves octaves, and its y axis spans ±decibelRange. Host
 * values reach values through showHostValue, and live engine values reach cachedLive through
 * refresh. Both only set needsRepaint; refresh then calls rebuild, which turns the caches into
 * paths, handles and readout text that paint merely draws. A handle drag maps the pointer back
 * through the same axes and writes frequency and resonance as one gesture.
 */
#include "ui/views/DoubleFilterView.h"

#include "engine/blocks/BiquadFilter.h"
#include "engine/kernel/PitchConversions.h"
#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/framework/containers/ReadoutText.h"
#include "ui/framework/pads/FilterResponse.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>
#include <cmath>

namespace
{
using Role = DoubleFilterView::Role;

// Throughout the pad, A is the low-pass section and B the high-pass one, matching the LP and HP
// toggle labels.
constexpr BiquadFilterType doubleFilterTypeA = BiquadFilterType::lowPass;
constexpr BiquadFilterType doubleFilterTypeB = BiquadFilterType::highPass;

Role roleOfFilter(bool filterA, Role roleOfA)
{
    // B's role is A's role shifted by bFrequency. This holds while the roles list A's four before
    // B's four in the same order, as the constructor fills the parameters array.
    return filterA ? roleOfA : static_cast<Role>(roleOfA + Role::bFrequency);
}

float clampedFrequency(float frequency)
{
    // Frequencies are kept within the drawn span before they are placed on the pad or designed.
    return std::clamp(frequency, DoubleFilterView::minimumFrequency, FilterResponse::highestDrawnFrequency);
}

float clampedLevel(float level)
{
    return std::clamp(level, -DoubleFilterView::decibelRange, DoubleFilterView::decibelRange);
}

BiquadCoefficients designDoubleFilterSection(const DoubleFilterView::FilterValues& filter, BiquadFilterType type)
{
    BiquadCoefficients coefficients;
    coefficients.sampleRate = FilterResponse::drawingSampleRate;
    // The resonance is clamped to the pad's level range, just as handleCentre clamps it for the
    // handle's y, so the curve and the handle use the same value.
    BiquadFilter::designCoefficients(coefficients, clampedFrequency(filter.frequency), clampedLevel(filter.resonance),
                                     filter.gain, type);
    return coefficients;
}

void hideContainerFrame(OnOffContainer& toggle)
{
    // After this the toggle shows only its button, with no margins, no title and no square body.
    toggle.marginLeft = toggle.marginRight = toggle.marginTop = toggle.marginBottom = false;
    toggle.hideTitle();
    toggle.buttonLookAndFeel.squareBody = false;
}
} // namespace

DoubleFilterView::DoubleFilterView(const DoubleFilterParameters& filters)
    : parameters{filters.a.frequency, filters.a.resonance, filters.a.gain, filters.a.onOff,
                 filters.b.frequency, filters.b.resonance, filters.b.gain, filters.b.onOff},
      readoutA(std::make_unique<juce::Label>()), readoutB(std::make_unique<juce::Label>())
{
    // A toggle exists only for a filter with an on/off parameter.
    if (filters.a.onOff != nullptr)
        toggleA = std::make_unique<OnOffContainer>(filters.a.onOff, "", std::vector<std::string>{"LP", "LP"});
    if (filters.b.onOff != nullptr)
        toggleB = std::make_unique<OnOffContainer>(filters.b.onOff, "", std::vector<std::string>{"HP", "HP"});

    // Until the host reports, the pad shows the defaults.
    for (std::size_t role = 0; role < parameters.size(); ++role)
        if (parameters[role] != nullptr)
            values[role] = parameters[role]->defaultValue;

    for (auto* readout : {readoutA.get(), readoutB.get()})
    {
        addAndMakeVisible(*readout);
        // Presses on the readouts belong to the pad.
        readout->setInterceptsMouseClicks(false, false);
        // Two lines fill the readout's height.
        readout->setBorderSize(juce::BorderSize<int>(0, 2, 0, 2));
    }
    // A's readout is right-aligned for the right corner and B's left-aligned for the left one,
    // matching the boxes set in resized.
    readoutA->setJustificationType(juce::Justification::topRight);
    readoutB->setJustificationType(juce::Justification::topLeft);

    // Added after the readouts, the toggles sit in front of them.
    for (auto* toggle : {toggleB.get(), toggleA.get()})
        if (toggle != nullptr)
        {
            addAndMakeVisible(*toggle);
            hideContainerFrame(*toggle);
        }
}

DoubleFilterView::~DoubleFilterView() = default;

bool DoubleFilterView::isOn(bool filterA) const noexcept
{
    // A switch counts as on from a host value of 0.5 upward.
    const auto role = roleOfFilter(filterA, Role::aOnOff);
    // A filter without a switch always runs.
    return parameters[role] == nullptr || values[role] >= 0.5f;
}

DoubleFilterView::FilterValues DoubleFilterView::hostValues(bool filterA) const noexcept
{
    // These come from the cached host values, not the live ones; the handles and the main curve
    // are built from them.
    return {values[roleOfFilter(filterA, Role::aFrequency)], values[roleOfFilter(filterA, Role::aResonance)],
            values[roleOfFilter(filterA, Role::aGain)], isOn(filterA)};
}

bool DoubleFilterView::showsLive() const noexcept
{
    // The A frequency cell stands for all live cells here, and dimming hides the live display.
    return !dimmed && liveValues[Role::aFrequency] != nullptr;
}

DoubleFilterView::FilterValues DoubleFilterView::liveFilterValues(bool filterA) const noexcept
{
    // The engine's live frequencies are note numbers.
    return {noteToFrequency(cachedLive[roleOfFilter(filterA, Role::aFrequency)]),
            cachedLive[roleOfFilter(filterA, Role::aResonance)], cachedLive[roleOfFilter(filterA, Role::aGain)],
            isOn(filterA)};
}

float DoubleFilterView::xOf(float frequency) const noexcept
{
    // Example: with width 400 and octaves 10, a frequency four times minimumFrequency is two
    // octaves up and lands at x 80.
    return std::log2(frequency / minimumFrequency) * static_cast<float>(getWidth()) / static_cast<float>(octaves);
}

float DoubleFilterView::yOf(float level) const noexcept
{
    const auto h = static_cast<float>(getHeight());
    // −decibelRange maps to the bottom edge, 0 dB to half height and +decibelRange to the top.
    return h - h / (2.0f * decibelRange) * (decibelRange + level);
}

juce::Point<float> DoubleFilterView::handleCentre(bool filterA) const noexcept
{
    const auto filter = hostValues(filterA);
    return {xOf(clampedFrequency(filter.frequency)), yOf(clampedLevel(filter.resonance))};
}

void DoubleFilterView::showHostValue(Role role, float value)
{
    // Non-finite and unchanged values are ignored, so repeated host reports cost no rebuild; the
    // redraw waits for the next refresh.
    if (!std::isfinite(value) || value == values[role])
        return;
    values[role] = value;
    needsRepaint = true;
}

void DoubleFilterView::refresh()
{
    for (std::size_t role = 0; role < liveValues.size(); ++role)
    {
        if (liveValues[role] == nullptr)
            continue;
        // A value the engine has not finished computing is no position to draw.
        const float live = EngineCells::read(liveValues[role]);
        // A live change asks for a repaint only while the live curve is shown; otherwise it is
        // only cached, ready for when the live display returns.
        if (std::isfinite(live) && live != cachedLive[role])
        {
            cachedLive[role] = live;
            needsRepaint = needsRepaint || showsLive();
        }
    }
    // Host and live changes alike reach the screen only from here, after rebuild has made fresh
    // paths.
    if (!needsRepaint)
        return;
    rebuild();
    repaint();
}

void DoubleFilterView::updateReadout(bool filterA, float frequency, float resonance)
{
    const auto textColour = [this](bool on) {
        return on && !dimmed ? UIColours::white : UIColours::mutedGrey;
    };
    // Both readout colours are refreshed on each call, so a switch change reaches both readouts;
    // only the chosen readout's text changes.
    readoutA->setColour(juce::Label::textColourId, textColour(isOn(true)));
    readoutB->setColour(juce::Label::textColourId, textColour(isOn(false)));
    // The text has two lines: whole hertz, then decibels with one decimal.
    const auto text = ReadoutText::fixed(frequency, 0) + " Hz\n" +
                      ReadoutText::fixed(resonance, 1) + " dB";
    (filterA ? readoutA : readoutB)->setText(juce::String::fromUTF8(text.c_str()), juce::dontSendNotification);
}

juce::Path DoubleFilterView::buildResponsePath(const FilterValues& a, const FilterValues& b) const
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    const auto sectionA = designDoubleFilterSection(a, doubleFilterTypeA);
    const auto sectionB = designDoubleFilterSection(b, doubleFilterTypeB);
    // The path gets one point per pixel column, and columnsPerOctave converts a column to octaves
    // above minimumFrequency.
    const float columnsPerOctave = w / static_cast<float>(octaves);

    juce::Path path;
    path.startNewSubPath(0.0f, h);
    for (int column = 0; column < getWidth(); ++column)
    {
        const float octave = static_cast<float>(column) / columnsPerOctave;
        const float frequency = clampedFrequency(minimumFrequency * std::exp2(octave));
        // biquadMagnitude takes the frequency as a fraction of FilterResponse::drawingNyquist.
        const double x = static_cast<double>(frequency) / FilterResponse::drawingNyquist;
        // A switched-off section counts as magnitude 1, which is 0 dB and leaves the other
        // section's response unchanged. With both off, the line is flat at half height.
        const double magnitude = (a.on ? FilterResponse::biquadMagnitude(sectionA, x) : 1.0) *
                                 (b.on ? FilterResponse::biquadMagnitude(sectionB, x) : 1.0);
        // A zero of the response (log of 0) lands on the bottom edge.
        const auto level = static_cast<float>(std::clamp(20.0 * std::log10(magnitude),
                                                         -static_cast<double>(decibelRange),
                                                         static_cast<double>(decibelRange)));
        // Example: a magnitude of 0.5 is about −6 dB, drawn 6·h/(2·decibelRange) below half
        // height.
        path.lineTo(static_cast<float>(column), yOf(level));
    }
    // Closing the path along the bottom edge makes the area under the response fillable.
    path.lineTo(w, h);
    path.closeSubPath();
    return path;
}

void DoubleFilterView::rebuild()
{
    // The flag is cleared here because every path and readout below is rebuilt from the current
    // caches.
    needsRepaint = false;
    const auto a = hostValues(true);
    const auto b = hostValues(false);
    // The readouts first show the host values; when live values are shown, the calls further down
    // overwrite them.
    updateReadout(true, clampedFrequency(a.frequency), clampedLevel(a.resonance));
    updateReadout(false, clampedFrequency(b.frequency), clampedLevel(b.resonance));

    const float diameter = 6.0f * metrics().lineWidth();
    const auto hovered = hoveredHandle();
    // shownHover records which handle this rebuild drew enlarged, so hoverAt can skip rebuilds
    // while the hovered handle stays the same.
    shownHover = hovered;
    const auto handleAt = [diameter](juce::Path& handle, juce::Point<float> centre, bool on, bool enlarged) {
        handle.clear();
        const float size = enlarged ? 1.15f * diameter : diameter;
        // An off filter leaves its handle as an empty path, so nothing is drawn for it.
        if (on)
            handle.addEllipse(centre.x - size / 2.0f, centre.y - size / 2.0f, size, size);
    };
    handleAt(handleA, handleCentre(true), a.on, hovered == Handle::a);
    handleAt(handleB, handleCentre(false), b.on, hovered == Handle::b);

    parameterCurve = buildResponsePath(a, b);
    // liveCurve is cleared on every rebuild, so no stale live curve remains once the live display
    // stops.
    liveCurve.clear();
    if (showsLive())
    {
        const auto liveA = liveFilterValues(true);
        const auto liveB = liveFilterValues(false);
        liveCurve = buildResponsePath(liveA, liveB);
        // The readouts show what the engine plays.
        updateReadout(true, clampedFrequency(liveA.frequency), clampedLevel(liveA.resonance));
        updateReadout(false, clampedFrequency(liveB.frequency), clampedLevel(liveB.resonance));
    }
}

void DoubleFilterView::paint(juce::Graphics& g)
{
    const auto h = static_cast<float>(getHeight());
    const float lineWidth = metrics().lineWidth();
    const auto white = UIColours::dimmedIf(UIColours::white, dimmed);
    // live also requires a non-empty path, since liveCurve holds nothing until a rebuild has run
    // with live values shown.
    const bool live = showsLive() && !liveCurve.isEmpty();

    // Drawing order: the live fill at the bottom, then the parameter fill and the outlines, then
    // the handles, then the border.
    if (live)
    {
        g.setColour(UIColours::withAlphaByte(UIColours::scaledChannels(accentColour, 0.5f), 0x66));
        g.fillPath(liveCurve);
    }
    // The fill is faint when dimmed and also when both filters are off.
    const bool faint = dimmed || (!isOn(true) && !isOn(false));
    g.setGradientFill(juce::ColourGradient(faint ? UIColours::withAlphaByte(accentColour, 0x66) : accentColour, 0.0f,
                                           h / 2.0f, UIColours::withAlphaByte(accentColour, faint ? 0x1a : 0x66),
                                           0.0f, h, false));
    g.fillPath(parameterCurve);
    if (live)
    {
        g.setColour(UIColours::withAlphaByte(UIColours::white, 0x80));
        g.strokePath(liveCurve, juce::PathStrokeType(lineWidth));
    }
    g.setColour(white);
    g.strokePath(parameterCurve, juce::PathStrokeType(lineWidth));

    g.setColour(UIColours::dimmedIf(lighterShade, dimmed));
    g.fillPath(handleA);
    g.setColour(UIColours::dimmedIf(darkerShade, dimmed));
    g.fillPath(handleB);
    g.setColour(white);
    for (const auto* handle : {&handleA, &handleB})
        if (!handle->isEmpty())
            g.strokePath(*handle, juce::PathStrokeType(lineWidth));

    g.drawRect(getLocalBounds().toFloat(), metrics().halfLineWidth());
}

void DoubleFilterView::resized()
{
    // u is the UI font height and t the margin; every box below is sized from these two.
    const float u = getUIFont(metrics()).getHeight();
    const float t = metrics().doubleMarginWidth();
    const auto w = static_cast<float>(getWidth());
    const auto box = [](float x, float y, float width, float height) {
        return juce::Rectangle<float>(x, y, width, height).toType<int>();
    };
    // With toggles, each one sits in a top corner, B on the left and A on the right, and the
    // readouts go one row below. If only one toggle exists, both readouts still move down to that
    // lower row.
    if (toggleA != nullptr || toggleB != nullptr)
    {
        if (toggleB != nullptr)
            toggleB->setBounds(box(t, t, 2.5f * u, u));
        if (toggleA != nullptr)
            toggleA->setBounds(box(w - 2.5f * u - t, t, 2.5f * u, u));
        readoutB->setBounds(box(t, t + u, 5.0f * u, 2.0f * u));
        readoutA->setBounds(box(w - 5.0f * u - t, t + u, 5.0f * u, 2.0f * u));
    }
    else
    {
        // Both lines of a readout, where the toggles would be.
        readoutB->setBounds(box(t, t, 5.0f * u, 2.0f * u));
        readoutA->setBounds(box(w - 5.0f * u - t, t, 5.0f * u, 2.0f * u));
    }
    // The font is a little smaller than u and never reaches zero height. It is set only when it
    // differs, which spares the labels a needless update.
    const auto font = getUIFont(metrics()).withHeight(std::clamp(0.8f * u, 0.1f, 10000.0f));
    for (auto* readout : {readoutA.get(), readoutB.get()})
        if (readout->getFont() != font)
            readout->setFont(font);
    // Handles and paths depend on the size, so they are rebuilt at once.
    rebuild();
}

DoubleFilterView::Handle DoubleFilterView::nearerHandle(juce::Point<float> position) const noexcept
{
    // Only a filter that is on can be hovered or grabbed; with both off, nothing can.
    const bool aOn = isOn(true);
    const bool bOn = isOn(false);
    if (aOn && bOn)
    {
        // Equally far from both: B.
        const float toA = position.getDistanceSquaredFrom(handleCentre(true));
        return toA < position.getDistanceSquaredFrom(handleCentre(false)) ? Handle::a : Handle::b;
    }
    if (aOn)
        return Handle::a;
    return bOn ? Handle::b : Handle::none;
}

DoubleFilterView::Handle DoubleFilterView::hoveredHandle() const noexcept
{
    // During a drag the dragged handle stays highlighted, even when the pointer comes nearer the
    // other one.
    if (dragged != Handle::none)
        return dragged;
    return mouseInside ? nearerHandle(lastMouse) : Handle::none;
}

void DoubleFilterView::hoverAt(juce::Point<float> position)
{
    lastMouse = position;
    // Only a change of the hovered handle causes a rebuild; plain movement just records the
    // position.
    if (hoveredHandle() == shownHover)
        return;
    rebuild();
    repaint();
}

void DoubleFilterView::mouseEnter(const juce::MouseEvent& event)
{
    mouseInside = true;
    hoverAt(event.position);
}

void DoubleFilterView::mouseMove(const juce::MouseEvent& event)
{
    hoverAt(event.position);
}

void DoubleFilterView::mouseExit(const juce::MouseEvent& event)
{
    // mouseInside is cleared first, so unless a drag is running the hover resolves to none and the
    // enlarged handle shrinks back.
    mouseInside = false;
    hoverAt(event.position);
}

void DoubleFilterView::mouseDown(const juce::MouseEvent& event)
{
    // The container answers the right button; the toggles answer their own presses.
    if (event.mods.isRightButtonDown() || event.eventComponent != this || getWidth() <= 0 || getHeight() <= 0)
        return;
    // The press picks the handle nearer the pointer, however far away it is, and drag then moves
    // that handle to the pointer at once.
    dragged = nearerHandle(event.position);
    if (dragged == Handle::none)
        return;
    // The whole drag is one undo step.
    gesture.begin(state);
    drag(event.position);
}

void DoubleFilterView::mouseDrag(const juce::MouseEvent& event)
{
    // The right button never moves a handle, even in the middle of a drag.
    if (!event.mods.isRightButtonDown() && dragged != Handle::none)
        drag(event.position);
}

void DoubleFilterView::mouseUp(const juce::MouseEvent& event)
{
    // A release with no handle grabbed leaves the gesture untouched.
    if (dragged == Handle::none)
        return;
    // dragged is cleared before hoverAt, so the hover is recomputed from the pointer instead of
    // staying on the dragged handle.
    dragged = Handle::none;
    gesture.end();
    hoverAt(event.position);
}

void DoubleFilterView::drag(juce::Point<float> position)
{
    const bool filterA = dragged == Handle::a;
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // The pointer is clamped to the pad, so dragging past an edge pins the handle at that edge's
    // value.
    const float across = std::clamp(position.x / w, 0.0f, 1.0f);
    const float up = std::clamp(1.0f - position.y / h, 0.0f, 1.0f);

    // Through the pad's own axes, so that the handle stays under the pointer, then into the
    // parameter's range.
    const auto writeInRange = [this](Role role, float value) {
        // A role without a Parameter is skipped. The value is clamped to that parameter's own
        // range, which may be narrower than the pad's axes.
        if (const auto* parameter = parameters[role])
            gesture.write(hostParameters[role], std::clamp(value, parameter->minimum, parameter->maximum));
    };
    // Example: a pointer at the horizontal centre gives minimumFrequency·2^(octaves/2); with
    // octaves 10, that is 32 times minimumFrequency.
    writeInRange(roleOfFilter(filterA, Role::aFrequency),
                 minimumFrequency * std::exp2(across * static_cast<float>(octaves)));
    // Height becomes level: up 0.75 gives decibelRange/2, the bottom edge gives −decibelRange and
    // the top edge +decibelRange.
    writeInRange(roleOfFilter(filterA, Role::aResonance), decibelRange * (2.0f * up - 1.0f));
}
