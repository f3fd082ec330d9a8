/*
 * A two-axis pad container that owns an XYControlView, gives it the x and y parameters and one
 * XYAxis per parameter present. On attach it binds each axis to its own host connection and
 * fetches the engine's live values for both. Host reports go to the pad and mark it for repaint,
 * and the editor's timer calls update, which refreshes the pad. Colour and dimming are forwarded
 * to the pad, and a right click offers each axis to the control editor.
 */
#include "XYControlContainer.h"

#include "DisplayTitle.h"
#include "EngineCells.h"
#include "engine/parameters/Parameter.h"

#include <algorithm>

XYControlContainerBase::XYControlContainerBase(std::unique_ptr<XYControlView> padView, ParameterBase* xParameter,
                                               Parameter* yParameter, std::string titleText)
    : UIContainer(xParameter, std::move(titleText)), pad(std::move(padView))
{
    addAndMakeVisible(*pad);
    // The editor calls update on every tick.
    hasLiveValues = true;

    // x arrives as ParameterBase, and a non-Parameter leaves the pad without an x axis.
    pad->xParameter = dynamic_cast<Parameter*>(xParameter);
    pad->yParameter = yParameter;
    if (pad->xParameter != nullptr)
        pad->xAxis = std::make_unique<XYAxis>(*pad->xParameter);
    if (pad->yParameter != nullptr)
        pad->yAxis = std::make_unique<XYAxis>(*pad->yParameter);
    // Copies the colour the base holds at construction; setColour replaces it later.
    pad->accentColour = accentColour;
}

XYControlContainerBase::~XYControlContainerBase() = default;

void XYControlContainerBase::bind(XYAxis& axis, HostParameterConnection& connection,
                                  juce::AudioProcessorValueTreeState& state)
{
    const auto identifier = juce::String::fromUTF8(axis.id.c_str());
    auto* hostParameter = state.getParameter(identifier);
    // An id the state does not know leaves the axis unbound, with no error.
    if (hostParameter == nullptr)
        return;
    // The axis maps through the host range before the host can report to it (any thread).
    axis.hostParameter = hostParameter;
    axis.host = &connection;
    // Reports the current value once: the pad starts where the host parameter is.
    connection.connect(state, identifier);
}

bool XYControlContainerBase::hasBothParameters() const noexcept
{
    return pad->xAxis != nullptr && pad->yAxis != nullptr;
}

void XYControlContainerBase::attach(juce::AudioProcessorValueTreeState& state)
{
    // With either axis missing, neither is bound and no live values are fetched.
    if (!hasBothParameters())
        return;

    bind(*pad->xAxis, xConnection, state);
    bind(*pad->yAxis, yConnection, state);

    pad->xLiveValue = EngineCells::liveValue(&state.processor, pad->xParameter->index);
    pad->yLiveValue = EngineCells::liveValue(&state.processor, pad->yParameter->index);
}

void XYControlContainerBase::parameterChanged(const juce::String& parameterID, float newValue)
{
    pad->parameterChanged(parameterID, newValue);
    // The flag is consumed when the pad next refreshes on the timer.
    pad->needsRepaint = true;
}

void XYControlContainerBase::update()
{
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
    // Marks the title to be redrawn in its dimmed or normal colour.
    titleDirty = true;
    pad->dimmed = shouldBeDimmed;
    pad->needsRepaint = true;
}

void XYControlContainerBase::resized()
{
    UIContainer::resized();

    const float top = getTitleHeight() + getMarginTop();
    const float width = static_cast<float>(getWidth()) - getMarginLeft() - getMarginRight();
    const float height = static_cast<float>(getHeight()) - getMarginTop() - getMarginBottom() - getTitleHeight();
    // Clamped at zero: a height of 20 with a 14-pixel title and 12 pixels of margin would give -6.
    pad->setBounds(static_cast<int>(getMarginLeft()), static_cast<int>(top), std::max(0, static_cast<int>(width)),
                   std::max(0, static_cast<int>(height)));
}

void XYControlContainerBase::mouseDown(const juce::MouseEvent& event)
{
    // Only a right click acts, and only when a delegate is set.
    if (!event.mods.isRightButtonDown() || delegate == nullptr)
        return;

    std::vector<ControlEditorEntry> entries;
    // Each axis present gets an entry titled from its id, and a missing axis is skipped.
    for (const auto& [axis, axisParameter] : {std::pair{pad->xAxis.get(), pad->xParameter},
                                              std::pair{pad->yAxis.get(), pad->yParameter}})
        if (axis != nullptr)
            entries.emplace_back(juce::String::fromUTF8(makeDisplayTitle(axis->id).c_str()), axisParameter);
    if (!entries.empty())
        delegate->showControlEditor(std::move(entries));
}
