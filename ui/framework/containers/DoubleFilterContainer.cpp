/*
 * Hosts a DoubleFilterView for two filters and listens to its parameters through
 * HostValueContainer, with one slot per view role. attach connects each role, keeps its host
 * parameter and live engine value in the view, attaches the two on/off toggles and runs update
 * once. On each update the base class delivers host values to showHostValue, and then the view and
 * toggles refresh. The accent yields two shades: the lighter for filter A's toggle and the darker
 * for B's.
 */
#include "ui/framework/containers/DoubleFilterContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/lookandfeel/UIColours.h"

namespace
{
constexpr float doubleFilterShadeFactor = 0.8333333f;
} // namespace

DoubleFilterContainer::DoubleFilterContainer(const DoubleFilterParameters& filters, std::string titleText)
    : HostValueContainer(filters.a.frequency, std::move(titleText), DoubleFilterView::roleCount),
      view(std::make_unique<DoubleFilterView>(filters))
{
    addAndMakeVisible(*view);
    // Calling setColour here gives the view and toggles their shades before anything is attached.
    setColour(accentColour);
}

DoubleFilterContainer::~DoubleFilterContainer() = default;

juce::Colour DoubleFilterContainer::lighterShade(juce::Colour accent)
{
    return UIColours::towardsWhite(accent, doubleFilterShadeFactor);
}

juce::Colour DoubleFilterContainer::darkerShade(juce::Colour accent)
{
    return UIColours::scaledChannels(accent, doubleFilterShadeFactor);
}

void DoubleFilterContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    view->state = &state;
    for (std::size_t role = 0; role < DoubleFilterView::roleCount; ++role)
    {
        const auto* shown = view->parameters[role];
        if (shown == nullptr)
            continue;
        // Only a role whose listen succeeds gets a host parameter in the view.
        if (listen(role, state, juce::String::fromUTF8(shown->id.c_str())))
            view->hostParameters[role] = connection(role).getHostParameter();
        // Switches have no live value.
        if (role != DoubleFilterView::aOnOff && role != DoubleFilterView::bOnOff)
            view->liveValues[role] = EngineCells::liveValue(&state.processor, shown->index);
    }
    for (auto* toggle : {view->toggleA.get(), view->toggleB.get()})
        if (toggle != nullptr)
            toggle->attach(state);
    // The pad starts where the host parameters are, not at the next tick.
    update();
}

void DoubleFilterContainer::showHostValue(std::size_t slot, float value)
{
    // Slot numbers are the view's roles, as attach registers them.
    view->showHostValue(static_cast<DoubleFilterView::Role>(slot), value);
}

void DoubleFilterContainer::update()
{
    HostValueContainer::update();
    view->refresh();
    for (auto* toggle : {view->toggleA.get(), view->toggleB.get()})
        if (toggle != nullptr)
            toggle->update();
}

void DoubleFilterContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    view->accentColour = colour;
    view->lighterShade = lighterShade(colour);
    view->darkerShade = darkerShade(colour);
    for (auto* toggle : {view->toggleA.get(), view->toggleB.get()})
        if (toggle != nullptr)
        {
            // Toggle A takes the lighter shade and toggle B the darker.
            toggle->setColour(toggle == view->toggleA.get() ? view->lighterShade : view->darkerShade);
            toggle->repaint();
        }
    view->invalidate();
}

void DoubleFilterContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    view->dimmed = shouldBeDimmed;
    for (auto* toggle : {view->toggleA.get(), view->toggleB.get()})
        if (toggle != nullptr)
            toggle->setDimmed(shouldBeDimmed);
    view->invalidate();
}

void DoubleFilterContainer::resized()
{
    UIContainer::resized();
    view->setBounds(getContentBounds());
}

void DoubleFilterContainer::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown())
        return;
    // Filter B's frequency is offered before filter A's.
    offerParametersToControlEditor(
        {view->parameters[DoubleFilterView::bFrequency], view->parameters[DoubleFilterView::aFrequency]});
}
