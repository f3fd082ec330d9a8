/*
 * Turns a column-and-cell design into placed containers with a title and coloured background. The
 * editor is expected to ask getControlKeys which containers to create, hand each to addContainer,
 * and call applyColours once; addContainer sends the power switch and lamp keys to the title bar
 * and maps every other key for the cells. On resize the section computes its margined content
 * area, lays out the title first (its height feeds the cell rows), then positions each cell and
 * its alternatives in weighted columns. paint fills a vertical gradient of the section colour
 * inside a one-pixel border.
 */
#include "ui/framework/layout/Section.h"

#include "ui/framework/containers/DisplayTitle.h"
#include "ui/framework/containers/LEDContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/UIContainer.h"
#include "ui/lookandfeel/UIFonts.h"
#include "ui/lookandfeel/UIMetrics.h"
#include "ui/views/LEDView.h"

#include <algorithm>
#include <numeric>

namespace
{
// Alpha bytes of the background gradient, from strong at the top to faint at the bottom.
constexpr std::uint8_t gradientTopAlpha = 54;
constexpr std::uint8_t gradientBottomAlpha = 3;

// A column's height in row units counts each cell's rows plus its empty offset. Example: cells
// {rows 2} and {rows 1, offset 0.5} give 3.5.
float rowsOf(const SectionColumn& column)
{
    return std::accumulate(column.cells.begin(), column.cells.end(), 0.0f,
                           [](float sum, const SectionCell& cell) { return sum + cell.rows + cell.rowOffset; });
}
} // namespace

Section::Section(std::vector<SectionColumn> sectionColumns, std::string titleText, juce::Colour sectionColour)
    : colour(sectionColour), title(std::move(titleText)), columns(std::move(sectionColumns)),
      titleLabel(std::make_unique<juce::Label>())
{
    title = toUpperCase(std::move(title));
    titleLabel->setText(juce::String::fromUTF8(title.c_str()), juce::dontSendNotification);
    titleLabel->setJustificationType(juce::Justification::centred);
    titleLabel->setColour(juce::Label::textColourId, colour);
    addAndMakeVisible(*titleLabel);
}

Section::~Section() = default;

std::vector<int> Section::getControlKeys() const
{
    std::vector<int> keys;
    // The toggle key only counts when hasToggle is set; the lamp key needs only to be
    // non-negative.
    if (toggleKey >= 0 && hasToggle)
        keys.push_back(toggleKey);
    if (ledKey >= 0)
        keys.push_back(ledKey);
    for (const auto& column : columns)
        for (const auto& cell : column.cells)
        {
            // Cell keys go in unchecked, so a cell left at its default key -1 yields -1 here.
            keys.push_back(cell.key);
            keys.insert(keys.end(), cell.alternatives.begin(), cell.alternatives.end());
        }
    return keys;
}

void Section::moveToTitleBar(UIContainer& container)
{
    container.hideTitle();
    container.resized();
}

void Section::addContainer(int key, UIContainer* container)
{
    if (container == nullptr)
        return;
    addAndMakeVisible(*container);

    // A toggle or lamp key whose container is of another type, or a toggle key while hasToggle is
    // false, falls through and is mapped like a cell container.
    auto* powerSwitch = dynamic_cast<OnOffContainer*>(container);
    if (key == toggleKey && hasToggle && powerSwitch != nullptr)
    {
        toggle = powerSwitch;
        moveToTitleBar(*toggle);
        // The title-bar switch shows only a power symbol, with no on or off text.
        toggle->buttonLookAndFeel.powerSymbol = true;
        toggle->buttonLookAndFeel.drawSymbol = true;
        toggle->buttonLookAndFeel.onText = {};
        toggle->buttonLookAndFeel.offText = {};
        return;
    }
    auto* lamp = dynamic_cast<LEDContainer*>(container);
    if (key == ledKey && lamp != nullptr)
    {
        led = lamp;
        moveToTitleBar(*led);
        led->view->flash = true;
        return;
    }
    // A second container for the same key replaces the first in the map; the first stays a visible
    // child but is no longer laid out or coloured by the section.
    containers[key] = container;
}

void Section::forEachPlacedContainer(const std::function<void(UIContainer&, bool isAlternative)>& visit) const
{
    // Cells whose key has no container are design errors; they are left empty rather than
    // brought down with the editor.
    const auto visitKey = [this, &visit](int key, bool isAlternative) {
        if (auto* container = containerFor(key))
            visit(*container, isAlternative);
    };
    for (const auto& column : columns)
        for (const auto& cell : column.cells)
        {
            visitKey(cell.key, false);
            for (const int alternative : cell.alternatives)
                visitKey(alternative, true);
        }
}

void Section::applyColours()
{
    if (toggle != nullptr)
        toggle->setColour(colour);
    if (led != nullptr)
        led->setColour(colour);
    forEachPlacedContainer([this](UIContainer& container, bool isAlternative) {
        // Only alternatives are hidden here; each cell's own container keeps its visibility.
        if (isAlternative)
            container.setVisible(false);
        container.setColour(colour);
    });
}

void Section::paint(juce::Graphics& g)
{
    if (!drawBackground)
        return;
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    // The gradient runs from y 1 to two pixels above the bottom, matching the filled rectangle
    // inset by one pixel on every side.
    g.setGradientFill(juce::ColourGradient(colour.withAlpha(gradientTopAlpha), 0.0f, 1.0f,
                                           colour.withAlpha(gradientBottomAlpha), 0.0f, std::max(0.0f, height - 2.0f),
                                           false));
    g.fillRect(1.0f, 1.0f, std::max(0.0f, width - 2.0f), std::max(0.0f, height - 2.0f));
}

void Section::resized()
{
    const float margin = UIMetrics::of(*this).marginWidth();
    // Side margins are twice the top margin. Example: margin 4 insets the content 8 px left and
    // right and 4 px top and bottom; sizes below the margins clamp to zero.
    const int sideMargin = static_cast<int>(2.0f * margin);
    const int topMargin = static_cast<int>(margin);
    content = {sideMargin, topMargin, std::max(0, getWidth() - 2 * sideMargin),
               std::max(0, getHeight() - 2 * topMargin)};
    // The title goes first because layoutCells reads titleHeight.
    layoutTitle();
    layoutCells();
}

void Section::layoutTitle()
{
    titleLabel->setVisible(!noTitle);
    if (noTitle)
    {
        titleHeight = 0.0f;
    }
    else
    {
        const auto baseFont = getUIFont(UIMetrics::of(*this));
        // Title font is 1.5 times the UI font, clamped to a positive height; the title band is 10%
        // taller than the font.
        const auto font = baseFont.withHeight(std::clamp(1.5f * baseFont.getHeight(), 0.1f, 10000.0f));
        titleLabel->setFont(font);
        titleHeight = font.getHeight() * 1.1f;
        titleLabel->setBounds(content.getX(), content.getY(), content.getWidth(), static_cast<int>(titleHeight));
    }

    // Title-bar controls are squares of the title height: the switch at the component's left edge,
    // the lamp flush with its right edge, both outside the content margins. With noTitle they
    // shrink to zero size.
    const int side = static_cast<int>(titleHeight);
    if (toggle != nullptr)
        toggle->setBounds(0, content.getY(), side, side);
    if (led != nullptr)
        led->setBounds(static_cast<int>(static_cast<float>(getWidth()) - titleHeight), content.getY(), side, side);
}

UIContainer* Section::containerFor(int key) const
{
    const auto found = containers.find(key);
    return found != containers.end() ? found->second : nullptr;
}

void Section::layoutCells()
{
    float sumWeights = 0.0f;
    float maxRows = 0.0f;
    for (const auto& column : columns)
    {
        sumWeights += column.weight;
        maxRows = std::max(maxRows, rowsOf(column));
    }
    // With no cells, no row units or no column weight nothing is placed, and containers keep their
    // previous bounds.
    if (maxRows <= 0.0f || sumWeights <= 0.0f)
        return;

    // Rows share the content height left under the title, scaled to the tallest column. Example:
    // content 200 px, title 20 px, tallest column 3 rows gives 60 px per row; a cell starting at
    // row 1 spanning 2 rows sits 80 px below the content top and is 121 px high.
    const float rowHeight = (static_cast<float>(content.getHeight()) - titleHeight) / maxRows;
    const float unitWidth = static_cast<float>(content.getWidth()) / sumWeights;
    float weightsBefore = 0.0f;
    for (const auto& column : columns)
    {
        // Example: content 300 px wide with weights 1 and 2 gives 100 px per weight, so the second
        // column starts 100 px in and is 200 px wide.
        const float x = static_cast<float>(content.getX()) + unitWidth * weightsBefore;
        float row = 0.0f;
        for (const auto& cell : column.cells)
        {
            row += cell.rowOffset;
            // The + 1 makes neighbouring cells overlap by one pixel.
            const juce::Rectangle<int> bounds{
                static_cast<int>(x),
                static_cast<int>(row * rowHeight + static_cast<float>(content.getY()) + titleHeight),
                static_cast<int>(cell.columnSpan * column.weight * unitWidth + 1.0f),
                static_cast<int>(cell.rows * rowHeight + 1.0f)};
            if (auto* container = containerFor(cell.key))
                container->setBounds(bounds);
            // Alternatives take exactly the cell's bounds so a visibility switch swaps them in
            // place.
            for (const int alternative : cell.alternatives)
                if (auto* container = containerFor(alternative))
                    container->setBounds(bounds);
            row += cell.rows;
        }
        weightsBefore += column.weight;
    }
}
