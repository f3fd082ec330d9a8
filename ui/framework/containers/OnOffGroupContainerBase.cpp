/*
 * Keeps a list of owned child containers and lays them out on a grid of columnCount columns under
 * its own title. attach, colour, dimming and the tick are forwarded to each child in order.
 * Subclasses fill the list through addChild.
 */
#include "ui/framework/containers/OnOffGroupContainerBase.h"

#include <algorithm>

OnOffGroupContainerBase::OnOffGroupContainerBase(ParameterBase* firstParameter, std::string titleText)
    : UIContainer(firstParameter, std::move(titleText))
{
    hasLiveValues = true;
}

std::vector<std::string> OnOffGroupContainerBase::optionsOfChild(const std::vector<std::string>& options,
                                                                std::size_t index)
{
    // Child i gets a list holding option i alone, or an empty list when the options are short.
    if (index < options.size())
        return {options[index]};
    return {};
}

void OnOffGroupContainerBase::addChild(std::unique_ptr<UIContainer> child)
{
    child->hideTitle();
    // Without their own titles and margins the children fill their cells, which resized spaces
    // with half a margin on each side.
    child->marginLeft = child->marginRight = child->marginTop = child->marginBottom = false;
    addAndMakeVisible(*child);
    children.push_back(std::move(child));
}

void OnOffGroupContainerBase::attach(juce::AudioProcessorValueTreeState& state)
{
    for (auto& child : children)
        child->attach(state);
}

void OnOffGroupContainerBase::setColour(juce::Colour colour)
{
    UIContainer::setColour(colour);
    for (auto& child : children)
        child->setColour(colour);
}

void OnOffGroupContainerBase::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    for (auto& child : children)
        child->setDimmed(shouldBeDimmed);
}

void OnOffGroupContainerBase::update()
{
    for (auto& child : children)
        child->update();
}

void OnOffGroupContainerBase::resized()
{
    UIContainer::resized();

    // A visibleCount of 0 shows every child; otherwise only the first visibleCount children are
    // laid out visible and the rest are hidden.
    const int count = visibleCount != 0 ? visibleCount : static_cast<int>(children.size());
    const int columns = std::min(columnCount, count);
    if (columns <= 0)
        return;
    // Ceiling division: five children in two columns need three rows.
    const int rows = (count + columns - 1) / columns;

    const float margin = metrics().marginWidth();
    const float left = getMarginLeft();
    const float right = getMarginRight();
    const float top = getMarginTop();
    const float bottom = getMarginBottom();
    const float titleSpace = getTitleHeight();
    const float x0 = 0.5f * margin + left;
    const float y0 = top + titleSpace + 0.5f * margin;
    const float columnWidth = (static_cast<float>(getWidth()) - (right + left)) / static_cast<float>(columns);
    const float rowHeight = (static_cast<float>(getHeight()) - (bottom + top) - titleSpace) / static_cast<float>(rows);
    const auto cellHeight = static_cast<int>(rowHeight - margin);

    for (int k = 0; k < static_cast<int>(children.size()); ++k)
    {
        const int column = k % columns;
        const int row = k / columns;
        // With two columns an odd last child spans the whole row.
        const float span = k == count - 1 ? static_cast<float>(count % columns + 1) : 1.0f;
        auto& child = *children[static_cast<std::size_t>(k)];
        child.setBounds(static_cast<int>(static_cast<float>(column) * columnWidth + x0),
                        static_cast<int>(static_cast<float>(row) * rowHeight + y0),
                        static_cast<int>(span * columnWidth - margin), cellHeight);
        child.setVisible(k < count);
    }
}
