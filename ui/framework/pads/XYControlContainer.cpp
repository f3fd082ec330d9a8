/*
 * Builds a pad's container around a view it owns. The constructor hands the view its parameters
 * and makes an axis for each one present; attach binds each axis to the host state on its slot,
 * host reports come back through showHostValue, and update lets the pad repaint. Colour and
 * dimming are copied to the pad and flagged for the next refresh rather than drawn at once.
 */
#include "ui/framework/pads/XYControlContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/DisplayTitle.h"
#include "ui/framework/containers/EngineCells.h"

#include <algorithm>

XYControlContainerBase::XYControlContainerBase(std::unique_ptr<XYControlView> padView, ParameterBase* xParameter,
                                               Parameter* yParameter, std::string titleText, std::size_t slotCount)
    : HostValueContainer(xParameter, std::move(titleText), std::max<std::size_t>(slotCount, 2)), pad(std::move(padView))
{
    addAndMakeVisible(*pad);

    // The X parameter arrives as a ParameterBase; the cast yields null for any other kind, which
    // leaves the pad without an X axis.
    pad->xParameter = dynamic_cast<Parameter*>(xParameter);
    pad->yParameter = yParameter;
    if (pad->xParameter != nullptr)
        pad->xAxis = std::make_unique<XYAxis>(*pad->xParameter);
    if (pad->yParameter != nullptr)
        pad->yAxis = std::make_unique<XYAxis>(*pad->yParameter);
    pad->accentColour = accentColour;
}

XYControlContainerBase::~XYControlContainerBase() = default;

void XYControlContainerBase::bind(std::size_t slot, XYAxis& axis, juce::AudioProcessorValueTreeState& state)
{
    const auto identifier = juce::String::fromUTF8(axis.id.c_str());
    auto* hostParameter = state.getParameter(identifier);
    // An identifier the host state does not know leaves the axis unbound, so isBound stays false
    // and the pad takes no mouse input.
    if (hostParameter == nullptr)
        return;
    axis.hostParameter = hostParameter;
    axis.host = &connection(slot);
    // The pad starts where the host parameter is.
    listen(slot, state, identifier);
}

bool XYControlContainerBase::hasBothParameters() const noexcept
{
    return pad->xAxis != nullptr && pad->yAxis != nullptr;
}

void XYControlContainerBase::attach(juce::AudioProcessorValueTreeState& state)
{
    // Without both axes nothing binds; this also guards the use of both parameters' indices below.
    if (!hasBothParameters())
        return;

    bind(0, *pad->xAxis, state);
    bind(1, *pad->yAxis, state);

    pad->xLiveValue = EngineCells::liveValue(&state.processor, pad->xParameter->index);
    pad->yLiveValue = EngineCells::liveValue(&state.processor, pad->yParameter->index);
}

void XYControlContainerBase::showHostValue(std::size_t slot, float value)
{
    // Further slots belong to the pad kinds that ask for them.
    if (slot < 2)
        pad->showParameterValue(slot == 0 ? *pad->xAxis : *pad->yAxis, value);
}

void XYControlContainerBase::update()
{
    HostValueContainer::update();
    pad->refresh();
}

void XYControlContainerBase::setColour(juce::Colour colour)
{
    accentColour = colour;
    pad->accentColour = colour;
    pad->needsRepaint = true;
}

void XYControlContainerBase::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    titleDirty = true;
    pad->dimmed = shouldBeDimmed;
    pad->needsRepaint = true;
}

void XYControlContainerBase::resized()
{
    UIContainer::resized();

    // The pad fills the area below the title inside the margins; sizes are clamped at 0, so a
    // container smaller than its title and margins gives an empty pad, not negative bounds.
    const float top = getTitleHeight() + getMarginTop();
    const float width = static_cast<float>(getWidth()) - getMarginLeft() - getMarginRight();
    const float height = static_cast<float>(getHeight()) - getMarginTop() - getMarginBottom() - getTitleHeight();
    pad->setBounds(static_cast<int>(getMarginLeft()), static_cast<int>(top), std::max(0, static_cast<int>(width)),
                   std::max(0, static_cast<int>(height)));
}

void XYControlContainerBase::mouseDown(const juce::MouseEvent& event)
{
    // Only a right click offers the parameters; an axis that does not exist is left out of the
    // list.
    if (!event.mods.isRightButtonDown())
        return;

    std::vector<ControlEditorEntry> entries;
    for (const auto& [axis, axisParameter] : {std::pair{pad->xAxis.get(), pad->xParameter},
                                              std::pair{pad->yAxis.get(), pad->yParameter}})
        if (axis != nullptr)
            entries.emplace_back(juce::String::fromUTF8(makeDisplayTitle(axis->id).c_str()), axisParameter);
    offerToControlEditor(std::move(entries));
}
