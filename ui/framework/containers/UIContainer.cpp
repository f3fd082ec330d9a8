/*
 * Implements the common base of the editor's controls: the upper-case title label, the margins and
 * content rectangle, connector ticks, an icon stroke, title dimming, and the right-click hand-off
 * of parameters to the control editor through the delegate. resized lays out the title and drops
 * the cached icon path, which paint then rebuilds at the new size. setDimmed only marks the title
 * dirty; the colour changes when refreshTitleColour runs from the editor's timer. A listener
 * registered for all descendants routes presses on nested children into mouseDown, so one handler
 * serves the whole container.
 */
#include "ui/framework/containers/UIContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/DisplayTitle.h"
#include "ui/lookandfeel/UIFonts.h"

#include <algorithm>

// Presses on nested children reach the container through this listener. A component that
// listens to itself gets each of its own presses twice (once directly, once as a listener),
// so the container's own presses are left to the direct call.
class UIContainer::NestedPressForwarder : public juce::MouseListener
{
public:
    explicit NestedPressForwarder(UIContainer& owner) : container(owner) {}

    void mouseDown(const juce::MouseEvent& event) override
    {
        // The event is converted to the container's coordinates so mouseDown can treat a child's
        // press exactly like one of its own.
        if (event.eventComponent != &container)
            container.mouseDown(event.getEventRelativeTo(&container));
    }

private:
    UIContainer& container;
};

// The forwarder is created in the initializer list, so it exists before the body registers it. The
// title is upper-cased before the label receives it.
UIContainer::UIContainer(std::string titleText)
    : titleLabel(std::make_unique<juce::Label>()), title(toUpperCase(std::move(titleText))),
      nestedPresses(std::make_unique<NestedPressForwarder>(*this))
{
    titleLabel->setJustificationType(juce::Justification::centred);
    titleLabel->setText(juce::String::fromUTF8(title.c_str()), juce::dontSendNotification);
    addAndMakeVisible(*titleLabel);
    // Passing true makes the forwarder hear presses on every nested child, not only on the
    // container itself.
    addMouseListener(nestedPresses.get(), true);
}

UIContainer::UIContainer(ParameterBase* shownParameter, std::string titleText) : UIContainer(std::move(titleText))
{
    parameter = shownParameter;
}

UIContainer::~UIContainer()
{
    // Unregistering here runs before the unique_ptr member destroys the forwarder, so the
    // component never keeps a listener that no longer exists.
    removeMouseListener(nestedPresses.get());
}

void UIContainer::setParameter(ParameterBase* newParameter)
{
    parameter = newParameter;
}

void UIContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
}

void UIContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    // The label keeps its old colour until the timer calls refreshTitleColour and sees this flag.
    titleDirty = true;
}

void UIContainer::update()
{
    repaint();
}

void UIContainer::setTitle(const std::string& text)
{
    title = toUpperCase(text);
    titleLabel->setText(juce::String::fromUTF8(title.c_str()), juce::dontSendNotification);
}

float UIContainer::getTitleHeight() const
{
    // The title band is 1.2 times the font height: a 15 px font gives an 18 px band. It is 0 once
    // the title is hidden.
    return showTitle ? getUIFont(metrics()).getHeight() * 1.2f : 0.0f;
}

float UIContainer::getMarginLeft() const
{
    return marginLeft ? metrics().marginWidth() : 0.0f;
}

float UIContainer::getMarginRight() const
{
    return marginRight ? metrics().marginWidth() : 0.0f;
}

float UIContainer::getMarginTop() const
{
    return marginTop ? 2.0f * metrics().marginWidth() : 0.0f;
}

float UIContainer::getMarginBottom() const
{
    return marginBottom ? 2.0f * metrics().marginWidth() : 0.0f;
}

juce::Rectangle<int> UIContainer::getContentBounds() const
{
    // For a 200 by 100 container with a 20 px title and a margin width of 4, top is 20 + 8 = 28,
    // width is 200 - 8 = 192, and height is 100 - 28 - 8 = 64, which gives (4, 28, 192, 64).
    const float top = getTitleHeight() + getMarginTop();
    const float width = static_cast<float>(getWidth()) - getMarginLeft() - getMarginRight();
    const float height = static_cast<float>(getHeight()) - top - getMarginBottom();
    return {static_cast<int>(getMarginLeft()), static_cast<int>(top), std::max(0, static_cast<int>(width)),
            std::max(0, static_cast<int>(height))};
}

void UIContainer::refreshTitleColour()
{
    // Returns at once unless setDimmed ran since the last refresh, so a tick with no change costs
    // nothing.
    if (!titleDirty)
        return;
    titleLabel->setColour(juce::Label::textColourId, UIColours::dimmedIf(juce::Colour(0xffffffff), dimmed));
    repaint();
    titleDirty = false;
}

void UIContainer::hideTitle()
{
    showTitle = false;
    // The field is zeroed for code that reads it directly; getTitleHeight goes by showTitle
    // instead.
    titleHeight = 0.0f;
    titleLabel->setVisible(false);
}

void UIContainer::paint(juce::Graphics& g)
{
    const auto& m = metrics();
    const float width = static_cast<float>(getWidth());

    // A connectors vector shorter than two means no tick on the missing side, rather than an
    // out-of-range read.
    const bool left = !connectors.empty() && connectors[0];
    const bool right = connectors.size() > 1 && connectors[1];
    if (left || right)
    {
        const float top = getTitleHeight();
        // The ticks sit halfway down the body below the title. A 100 px container with an 18 px
        // title puts them at y = 18 + 41 = 59.
        const float y = top + (static_cast<float>(getHeight()) - top) * 0.5f;
        const float tick = 0.8f * m.marginWidth();
        juce::Path ticks;
        if (left)
        {
            // The left tick runs inward from x = 0 and the right tick inward from the right edge,
            // each 0.8 margin widths long.
            ticks.startNewSubPath(0.0f, y);
            ticks.lineTo(tick, y);
        }
        if (right)
        {
            ticks.startNewSubPath(width, y);
            ticks.lineTo(width - tick, y);
        }
        g.setColour(accentColour);
        g.strokePath(ticks, juce::PathStrokeType(1.5f * m.lineWidth(), juce::PathStrokeType::curved,
                                                 juce::PathStrokeType::rounded));
    }

    if (iconPath != nullptr)
    {
        // The path is computed from the width and title height once per size and reused by later
        // paints until resized clears it.
        if (iconPathCache.isEmpty())
            iconPathCache = iconPath->getPath(0.0f, 0.0f, width, getTitleHeight());
        g.setColour(juce::Colour(0xffffffff));
        g.strokePath(iconPathCache,
                     juce::PathStrokeType(m.lineWidth(), juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void UIContainer::resized()
{
    // The cache is cleared even when the title is hidden, because the icon's path also depends on
    // the width.
    iconPathCache.clear();
    if (!showTitle)
        return;

    titleHeight = getTitleHeight();
    titleLabel->setBounds(0, 0, getWidth(), static_cast<int>(titleHeight));
    // The font is 80% of the band's height, clamped to at least 0.1 so a zero-height band still
    // yields a usable font size.
    titleLabel->setFont(getUIFont(metrics()).withHeight(std::clamp(0.8f * titleHeight, 0.1f, 10000.0f)));
}

void UIContainer::mouseDown(const juce::MouseEvent& event)
{
    // Only a right click opens the control editor, and only for a container that shows a
    // parameter.
    if (!event.mods.isRightButtonDown() || parameter == nullptr)
        return;

    // Without a title, the entry is named by a display title made from the parameter's identifier.
    // A ParameterBase that is not a Parameter is cast to null here, and offerToControlEditor then
    // drops that entry.
    const std::string text = title.empty() ? makeDisplayTitle(parameter->id) : title;
    offerToControlEditor(
        {ControlEditorEntry(juce::String::fromUTF8(text.c_str()), dynamic_cast<Parameter*>(parameter))});
}

void UIContainer::offerToControlEditor(std::vector<ControlEditorEntry> entries) const
{
    // An editor-only entry (the oscilloscope's) has nothing the control editor could set.
    std::erase_if(entries, [](const ControlEditorEntry& entry) { return entry.parameter == nullptr; });
    // Nothing opens while the delegate is unset or when every entry was filtered out.
    if (delegate != nullptr && !entries.empty())
        delegate->showControlEditor(std::move(entries));
}

void UIContainer::offerParametersToControlEditor(std::initializer_list<Parameter*> parameters) const
{
    std::vector<ControlEditorEntry> entries;
    // Null parameters are skipped here, so each entry built keeps its place through the filter in
    // offerToControlEditor.
    for (auto* shown : parameters)
        if (shown != nullptr)
            entries.emplace_back(juce::String::fromUTF8(makeDisplayTitle(shown->id).c_str()), shown);
    offerToControlEditor(std::move(entries));
}
