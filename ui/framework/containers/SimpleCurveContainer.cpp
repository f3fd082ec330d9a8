/*
 * Shows a curve for one host parameter, with optional markers read from live engine cells and an
 * optional switch that turns bipolar drawing on. attach binds slot 0 to the curve and slot 1 to
 * the switch, and wires the view to the host parameter and its engine cells. showHostValue and the
 * two follow methods only mark the view dirty; update repaints it at most once per tick. The
 * switch is a nested radio container that binds its own parameter and is updated after the view.
 */
#include "ui/framework/containers/SimpleCurveContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/views/SimpleCurveView.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Slot 0 is the curve, slot 1 the switch; the base gets two slots only when a switch exists.
constexpr std::size_t simpleCurveSlot = 0;
constexpr std::size_t simpleCurveSwitchSlot = 1;
// Length limit passed to valueToText for each caption.
constexpr int simpleCurveSwitchTextLength = 32;

// One caption per whole value of the switch parameter, in its own display texts, so the switch
// always has buttons to show, whether or not the parameter brings a text function.
std::vector<std::string> bipolarSwitchCaptions(const Parameter& switchParameter)
{
    std::vector<std::string> captions;
    // Steps from the minimum rounded up to the maximum: a range of -0.5 to 2 gives captions for 0,
    // 1 and 2. When the rounded-up minimum is above the maximum, the list is empty.
    for (auto i = static_cast<int>(std::ceil(switchParameter.minimum));
         static_cast<float>(i) <= switchParameter.maximum; ++i)
        captions.push_back(switchParameter.valueToText(static_cast<float>(i), simpleCurveSwitchTextLength));
    return captions;
}
} // namespace

SimpleCurveContainer::SimpleCurveContainer(Parameter* curve, std::string titleText, ParameterUI* marker,
                                           Parameter* switchParameter)
    : HostValueContainer(curve, titleText, switchParameter != nullptr ? 2 : 1),
      view(std::make_unique<SimpleCurveView>()), markerSource(marker)
{
    addAndMakeVisible(*view);
    if (switchParameter != nullptr)
    {
        // The switch is built with the curve's title but hides it.
        bipolarSwitch = std::make_unique<RadioContainer>(switchParameter, titleText, bipolarSwitchCaptions(*switchParameter));
        bipolarSwitch->hideTitle();
        bipolarSwitch->resized();
        addAndMakeVisible(*bipolarSwitch);
    }
}

SimpleCurveContainer::~SimpleCurveContainer() = default;

void SimpleCurveContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    // The view gets the state even when the curve parameter is not found.
    view->state = &state;
    if (parameter != nullptr && listen(simpleCurveSlot, state, juce::String::fromUTF8(parameter->id.c_str())))
    {
        auto* host = connection(simpleCurveSlot).getHostParameter();
        view->hostParameter = host;
        // The normalised default is clamped to 0..1 before it is converted, so the view gets a
        // plain value.
        view->defaultValue = host->convertFrom0to1(std::clamp(host->getDefaultValue(), 0.0f, 1.0f));
        view->live = EngineCells::liveValue(&state.processor, parameter->index);
    }
    if (markerSource != nullptr && markerSource->liveValueCount > 0)
    {
        view->marker = EngineCells::liveValue(&state.processor, markerSource->index);
        // The smallest of the three counts wins: 8 held, 3 published and a maximum of 4 give 3
        // markers.
        view->markerCount =
            std::min({view->markerCount, markerSource->liveValueCount, SimpleCurveView::maximumMarkers});
    }
    if (bipolarSwitch != nullptr && bipolarSwitch->parameter != nullptr)
    {
        bipolarSwitch->attach(state);
        // The switch binds its own control; listening here as well lets showHostValue set bipolar.
        listen(simpleCurveSwitchSlot, state, juce::String::fromUTF8(bipolarSwitch->parameter->id.c_str()));
    }
    // Bipolar or not from the start, not only from the first tick.
    update();
}

void SimpleCurveContainer::showHostValue(std::size_t slot, float value)
{
    // Any slot marks the view dirty. Only the switch slot sets bipolar, on for any value that
    // rounds to a nonzero number, such as 0.5.
    if (slot == simpleCurveSwitchSlot)
        view->bipolar = std::round(value) != 0.0f;
    view->dirty = true;
}

void SimpleCurveContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    view->accentColour = colour;
    view->dirty = true;
    if (bipolarSwitch != nullptr)
        bipolarSwitch->setColour(colour);
}

void SimpleCurveContainer::setDimmed(bool shouldBeDimmed)
{
    HostValueContainer::setDimmed(shouldBeDimmed);
    view->dimmed = shouldBeDimmed;
    view->dirty = true;
    if (bipolarSwitch != nullptr)
        bipolarSwitch->setDimmed(shouldBeDimmed);
}

void SimpleCurveContainer::resized()
{
    HostValueContainer::resized();
    const auto area = getContentBounds();
    view->setBounds(area);
    if (bipolarSwitch == nullptr)
        return;
    const auto x = static_cast<float>(area.getX());
    const auto y = static_cast<float>(area.getY());
    const auto w = static_cast<float>(area.getWidth());
    const auto h = static_cast<float>(area.getHeight());
    // Each button gets a quarter of the content height, so two buttons take half. The switch sits
    // in the right fifth of the width, on the bottom edge.
    const float switchHeight = static_cast<float>(bipolarSwitch->buttons.size()) * 0.25f * h;
    bipolarSwitch->setBounds(static_cast<int>(x + w - 0.2f * w), static_cast<int>(y + h - switchHeight),
                             static_cast<int>(0.2f * w), static_cast<int>(switchHeight));
}

void SimpleCurveContainer::mouseDown(const juce::MouseEvent& event)
{
    const auto* pressed = event.originalComponent;
    // Presses on the switch or inside it skip the base's handling. A right click there offers only
    // the switch parameter.
    const bool onSwitch =
        bipolarSwitch != nullptr && (pressed == bipolarSwitch.get() || bipolarSwitch->isParentOf(pressed));
    if (!onSwitch)
        HostValueContainer::mouseDown(event);
    else if (event.mods.isRightButtonDown())
        offerParametersToControlEditor({dynamic_cast<Parameter*>(bipolarSwitch->parameter)});
}

void SimpleCurveContainer::followMarkers()
{
    if (view->marker == nullptr)
        return;
    for (int i = 0; i < view->markerCount; ++i)
    {
        const float live = EngineCells::read(view->marker + i);
        auto& shown = view->markerValues[static_cast<std::size_t>(i)];
        // Two NaNs count as unchanged, since NaN never equals itself; without that check a NaN
        // marker would repaint on every tick.
        if (live != shown && !(std::isnan(live) && std::isnan(shown)))
        {
            shown = live;
            view->dirty = true;
        }
    }
}

// The live cell is taken as normalised, clamped to 0..1 and converted to a plain tension. A
// non-finite reading is ignored and leaves lastLive as it was.
void SimpleCurveContainer::followLiveTension()
{
    if (view->live == nullptr || view->hostParameter == nullptr)
        return;
    const float live = EngineCells::read(view->live);
    if (live == view->lastLive || !std::isfinite(live))
        return;
    view->lastLive = live;
    view->liveTension = view->hostParameter->convertFrom0to1(std::clamp(live, 0.0f, 1.0f));
    view->dirty = true;
}

void SimpleCurveContainer::update()
{
    // Host values and both live readings all set dirty before the single repaint check, so one
    // tick repaints at most once.
    HostValueContainer::update();
    followMarkers();
    followLiveTension();
    if (view->dirty)
    {
        view->repaint();
        view->dirty = false;
    }
    if (bipolarSwitch != nullptr)
        bipolarSwitch->update();
}
