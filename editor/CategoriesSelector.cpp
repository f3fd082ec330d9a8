/*
 * Makes one toggle per category and places the toggles in one of two ways: all in one row, shared
 * out by caption length, or wrapped into rows that are each centred. layoutRows works out each
 * toggle's x, row index and width. resized turns these into bounds, giving each row an equal share
 * of the height, so layoutRows must run before resized for a new width. Clicks keep
 * selectedCategories in press order and report the whole list to the delegate.
 */
#include "editor/CategoriesSelector.h"

#include "editor/ShellStyle.h"
#include "ui/lookandfeel/UIColours.h"

#include <algorithm>

namespace
{
// Wrapped toggles are (characters + 1) / 8.5 of a third of the width wide.
constexpr float wrappedCharactersPerThird = 8.5f;

float captionWeight(const juce::ToggleButton& toggle)
{
    // One more than the caption length, so an empty caption still gets some width. "POP" weighs 4.
    return static_cast<float>(toggle.getButtonText().length() + 1);
}

float rowWidth(const std::vector<CategoriesSelector::RowEntry>& row)
{
    float sum = 0.0f;
    for (const auto& entry : row)
        sum += entry.width;
    return sum;
}

void centreCategoryRow(std::vector<CategoriesSelector::RowEntry>& row, float availableWidth)
{
    // Half the unused width goes on the left. A row wider than availableWidth gets a negative
    // offset and hangs over both sides.
    float offset = (availableWidth - rowWidth(row)) * 0.5f;
    for (auto& entry : row)
    {
        entry.x = offset;
        offset += entry.width;
    }
}
} // namespace

CategoriesSelector::CategoriesSelector() = default;

CategoriesSelector::~CategoriesSelector() = default;

void CategoriesSelector::setCategories(const std::vector<juce::String>& names)
{
    for (const auto& name : names)
    {
        const auto caption = name.toUpperCase();
        auto toggle = std::make_unique<juce::ToggleButton>(caption);
        toggle->setName(caption);
        toggle->setLookAndFeel(&lookAndFeel);
        toggle->setColour(juce::TextButton::buttonColourId, ShellStyle::raisedBackground);
        toggle->setColour(juce::TextButton::buttonOnColourId, UIColours::accent);
        toggle->setColour(juce::TextButton::textColourOffId, juce::Colours::transparentBlack);
        auto* raw = toggle.get();
        const auto category = name.toLowerCase();
        // The raw pointer stays valid while the vector holds the toggle. The category is captured
        // lower-case, the form setSelection compares against.
        toggle->onClick = [this, raw, category] { toggleClicked(*raw, category); };
        addAndMakeVisible(*toggle);
        toggles.push_back(std::move(toggle));
    }
}

void CategoriesSelector::toggleClicked(const juce::ToggleButton& toggle, const juce::String& category)
{
    // Pressing appends the category; releasing removes every copy of it.
    if (toggle.getToggleState())
        selectedCategories.push_back(category);
    else
        std::erase(selectedCategories, category);
    if (delegate != nullptr)
        delegate->categoriesChanged(selectedCategories);
}

void CategoriesSelector::setSelection(const std::vector<juce::String>& selected)
{
    for (auto& toggle : toggles)
    {
        const auto category = toggle->getButtonText().toLowerCase();
        const bool pressed = std::find(selected.begin(), selected.end(), category) != selected.end();
        toggle->setToggleState(pressed, juce::dontSendNotification);
    }
    // The list is taken as given, keeping its order and any category that has no toggle.
    selectedCategories = selected;
}

int CategoriesSelector::layoutRows(float availableWidth)
{
    if (toggles.empty())
        return 0;
    // Rows are rebuilt from scratch, with one empty row opened for the layout to fill.
    rows.clear();
    rows.emplace_back();
    if (singleRow)
        layOutSingleRow(availableWidth);
    else
        layOutWrappedRows(availableWidth);
    return static_cast<int>(rows.size());
}

void CategoriesSelector::layOutSingleRow(float availableWidth)
{
    float totalWeight = 0.0f;
    for (const auto& toggle : toggles)
        totalWeight += captionWeight(*toggle);
    float x = 0.0f;
    for (const auto& toggle : toggles)
    {
        // Each toggle gets its weight's share of the full width. POP and ROCK (weights 4 and 5) in
        // 90 pixels get 40 and 50.
        const float width = captionWeight(*toggle) / totalWeight * availableWidth;
        rows.front().push_back({toggle.get(), x, 0.0f, width});
        x += width;
    }
}

void CategoriesSelector::layOutWrappedRows(float availableWidth)
{
    float used = 0.0f;
    for (const auto& toggle : toggles)
    {
        // With 300 pixels, ROCK (weight 5) is 5 / 8.5 × 100 ≈ 58.8 pixels wide.
        const float width = captionWeight(*toggle) / wrappedCharactersPerThird * availableWidth / 3.0f;
        // A toggle that would reach or pass the right edge closes the current row, which is
        // centred, and starts the next one.
        if (used + width >= availableWidth)
        {
            centreCategoryRow(rows.back(), availableWidth);
            used = 0.0f;
            rows.emplace_back();
        }
        // x stays relative to the row start until centreCategoryRow replaces it. The row index is
        // kept as a float for resized to scale.
        rows.back().push_back({toggle.get(), used, static_cast<float>(rows.size() - 1), width});
        used += width;
    }
    // The loop never closes the last row, so it is centred here.
    centreCategoryRow(rows.back(), availableWidth);
}

void CategoriesSelector::resized()
{
    area = getLocalBounds();
    // Without rows nothing is placed; resized does no layout of its own.
    if (rows.empty())
        return;
    const auto rowCount = static_cast<float>(rows.size());
    const auto height = static_cast<float>(area.getHeight());
    // Each row is height / rowCount tall. Two rows in 60 pixels put row 1 at y + 30, 30 pixels
    // tall.
    for (const auto& row : rows)
        for (const auto& entry : row)
            entry.toggle->setBounds(static_cast<int>(static_cast<float>(area.getX()) + entry.x),
                                    static_cast<int>(entry.row / rowCount * height + static_cast<float>(area.getY())),
                                    static_cast<int>(entry.width), static_cast<int>(height / rowCount));
}
