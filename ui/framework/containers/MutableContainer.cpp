/*
 * Builds one of each ready control up front, all hidden, and lets setRows choose which are shown
 * and how tall. Row i stands for parameter i, both in slot numbering and in mouseDown. When a host
 * value arrives, the current mode's table entry turns it into the shown number and unit on a
 * slider row, and it may dim another row. update forwards the tick to every row after the base
 * class has run.
 */
#include "ui/framework/containers/MutableContainer.h"

#include "engine/parameters/Parameter.h"

#include <numeric>

namespace
{
float mutableRowsWeight(const std::vector<MutableContainer::Row>& rows)
{
    return std::accumulate(rows.begin(), rows.end(), 0.0f,
                           [](float sum, const MutableContainer::Row& row) { return sum + row.weight; });
}
} // namespace

MutableContainer::MutableContainer(std::vector<Parameter*> shownParameters, std::string titleText)
    : HostValueContainer(shownParameters.empty() ? nullptr : shownParameters.front(), std::move(titleText),
                         shownParameters.size()),
      parameters(std::move(shownParameters))
{
    hideTitle();
    // Controls 0..2 show parameters 1..3 and take "1".."3" as titles; a list of two parameters
    // leaves the third slider and knob without one.
    for (std::size_t i = 0; i < 3; ++i)
    {
        const auto number = std::to_string(i + 1);
        sliders[i] = std::make_unique<SliderContainer>(parameterAt(i + 1), number, std::vector<std::string>{});
        knobs[i] = std::make_unique<KnobContainer>(parameterAt(i + 1), number, std::vector<std::string>{});
    }
    scaleSelector =
        std::make_unique<RadioContainer>(parameterAt(2), "", std::vector<std::string>{"Chrom", "Major", "Minor"});
    scaleSelector->proportional = true;
    onOffSwitch = std::make_unique<OnOffContainer>(parameterAt(2), "", std::vector<std::string>{"ON", "OFF"});

    for (auto& slider : sliders)
        controls.push_back(slider.get());
    for (auto& knob : knobs)
        controls.push_back(knob.get());
    controls.push_back(scaleSelector.get());
    for (auto* control : controls)
    {
        // addChildComponent keeps each control hidden until a row chooses it.
        addChildComponent(*control);
        control->setColour(accentColour);
    }
    onOffSwitch->setColour(accentColour);
}

// The rows only point at the ready controls, which the members delete.
MutableContainer::~MutableContainer() = default;

Parameter* MutableContainer::parameterAt(std::size_t index) const
{
    return index < parameters.size() ? parameters[index] : nullptr;
}

void MutableContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    for (auto& slider : sliders)
        slider->attach(state);
    for (auto& knob : knobs)
        knob->attach(state);
    onOffSwitch->attach(state);
    scaleSelector->attach(state);
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] != nullptr)
            listen(i, state, juce::String::fromUTF8(parameters[i]->id.c_str()));
}

void MutableContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    for (auto* control : controls)
        control->setColour(colour);
    onOffSwitch->setColour(colour);
}

void MutableContainer::setDimmed(bool shouldBeDimmed)
{
    UIContainer::setDimmed(shouldBeDimmed);
    for (auto* control : controls)
        control->setDimmed(shouldBeDimmed);
    onOffSwitch->setDimmed(shouldBeDimmed);
}

const MutableModeRow* MutableContainer::modeRowAt(std::size_t row) const
{
    if (modeTable == nullptr)
        return nullptr;
    // Rows come only from the entry for the current mode name; an unknown mode gives no rows.
    const auto found = modeTable->find(mode);
    if (found == modeTable->end() || row >= found->second.size())
        return nullptr;
    return &found->second[row];
}

void MutableContainer::showHostValue(std::size_t slot, float value)
{
    // A change of a parameter that has no row in the current mode is dropped.
    const auto* modeRow = modeRowAt(slot);
    if (slot >= rows.size() || modeRow == nullptr)
        return;
    const auto& range = modeRow->range;

    // Example: a linear range of 20 to 200 shows a normalised 0.5 as 110, written with one decimal
    // as "110.0" followed by the unit text.
    float shown = value;
    if (range.fromNormalised != nullptr)
        range.fromNormalised(range.rangeStart, range.rangeEnd, &shown, 1);
    else
        shown = range.rangeStart + (range.rangeEnd - range.rangeStart) * value;

    // The dimmed row follows the parameter's current host value and fades while that value is
    // exactly 0.
    if (juce::isPositiveAndBelow(range.dimRow, static_cast<int>(rows.size())))
        if (auto* dimmedRow = rows[static_cast<std::size_t>(range.dimRow)].control)
            dimmedRow->setDimmed(connection(slot).currentValue() == 0.0f);

    // Only slider rows get the converted text; knobs and the scale selector get none from here.
    if (auto* slider = dynamic_cast<SliderContainer*>(rows[slot].control))
    {
        slider->lookAndFeel.fixedText = juce::String(shown, 1) + range.unitText;
        slider->repaint();
    }
}

void MutableContainer::update()
{
    // The base update runs first, so the rows update after any label or dimming set by
    // showHostValue in this tick.
    HostValueContainer::update();
    // The editor's timer reaches only the panel; its rows follow it.
    for (const auto& row : rows)
        if (row.control != nullptr)
        {
            row.control->refreshTitleColour();
            row.control->update();
        }
}

void MutableContainer::setRows(std::vector<Row> newRows)
{
    rows = std::move(newRows);
    // Controls left out of the new rows are hidden; the on/off switch is not in controls and is
    // untouched.
    for (auto* control : controls)
        control->setVisible(false);
    for (const auto& row : rows)
        if (row.control != nullptr)
            row.control->setVisible(true);
    layoutRows();
}

void MutableContainer::resized()
{
    layoutRows();
}

void MutableContainer::layoutRows()
{
    // A row with a null control still takes its weight's share of the height, leaving a gap.
    const float total = mutableRowsWeight(rows);
    if (rows.empty() || total <= 0.0f)
        return;
    const auto width = std::max(getWidth(), 0);
    const auto height = static_cast<float>(getHeight());
    float before = 0.0f;
    // Example: weights 1 and 2 in a height of 90 put row 0 at 0..30 and row 1 at 30..90.
    for (const auto& row : rows)
    {
        if (row.control != nullptr)
            row.control->setBounds(0, static_cast<int>(height * before / total), width,
                                   std::max(static_cast<int>(height * row.weight / total), 0));
        before += row.weight;
    }
}

std::size_t MutableContainer::rowAt(float y) const
{
    const float total = mutableRowsWeight(rows);
    if (total <= 0.0f)
        return 0;
    // scale converts weights to pixels, and the first row whose bottom lies below y wins. With
    // weights 1 and 2 at height 90, each weight is 30 pixels, so y = 40 passes row 0's bottom at
    // 30 and lands in row 1.
    const float scale = static_cast<float>(getHeight()) / total;
    float upTo = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        upTo += rows[i].weight;
        if (upTo * scale > y)
            return i;
    }
    // A y at or beyond the last row's bottom returns rows.size().
    return rows.size();
}

void MutableContainer::mouseDown(const juce::MouseEvent& event)
{
    if (!event.mods.isRightButtonDown() || delegate == nullptr)
        return;
    const std::size_t row = rowAt(event.position.y);
    const auto* modeRow = modeRowAt(row);
    if (modeRow == nullptr)
        return;
    const auto& range = modeRow->range;
    // The entry carries the mode row's caption and range, with the parameter at the same index as
    // the one the editor changes.
    offerToControlEditor({ControlEditorEntry(juce::String::fromUTF8(modeRow->name.c_str()), parameterAt(row),
                                             range.defaultValue, range.unitText, range.rangeStart, range.rangeEnd,
                                             range.toNormalised, range.fromNormalised)});
}
