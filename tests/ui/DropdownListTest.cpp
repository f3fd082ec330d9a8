#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/DropdownListContainer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace ui_test;
constexpr int dropdownKind = 16;

std::string tapText(int position, float, int)
{
    return "Tap " + std::to_string(position);
}

std::vector<gallery::GalleryParameter> dropdownParameters()
{
    using namespace gallery;
    // Taps 1..4: a whole-number range that does not start at 0, with display texts.
    ParameterRangeTemplate taps;
    taps.minimum = 1.0f;
    taps.maximum = 4.0f;
    taps.unit = ParameterUnit::integer;
    taps.flags = ParameterFlag::stepped;
    taps.textFunction = tapText;
    return {
        steppedParameter("Wave", 0.0f, 2.0f, 0.0f),
        hostParameter("Taps", taps, 2.0f),
        steppedParameter("Scale", 0.0f, 44.0f, 0.0f),
        editorEntry("Meter", {0.5f}),
    };
}

float colourValue(juce::uint32 argb)
{
    return std::bit_cast<float>(static_cast<std::uint32_t>(argb));
}

class DropdownListTest : public MadeUpEffectTest
{
protected:
    DropdownListTest() : MadeUpEffectTest(dropdownParameters()) {}

    // Made by the builder from a description with options and colours.
    DropdownListContainer& placeDropdown(const std::string& main, const std::vector<std::string>& options = {},
                                         const std::vector<float>& colours = {})
    {
        auto built = builder.build(entry(main), main, dropdownKind, {}, options, colours);
        if (dynamic_cast<DropdownListContainer*>(built.get()) == nullptr)
            throw std::logic_error("kind 16 builds no dropdown");
        return adopt(std::unique_ptr<DropdownListContainer>(static_cast<DropdownListContainer*>(built.release())),
                     {10, 10, 240, 70});
    }

    DropdownListContainer& placeWaves(const std::vector<float>& colours = {})
    {
        return placeDropdown("Wave", {"sine", "rampUpAndDown", "LFO"}, colours);
    }

    static juce::String shownText(const DropdownListContainer& dropdown) { return dropdown.valueLabel->getText(); }
};

TEST(DropdownListOptionsTest, OptionsReadWithASpaceBeforeEachLaterCapital)
{
    const std::pair<std::string, juce::String> cases[] = {
        {"LFO", "L F O"},
        {"lowshelf", "lowshelf"},
        {"rampUpAndDown", "ramp Up And Down"},
        {"Sine", "Sine"},
        {"", ""},
    };
    for (const auto& [option, readable] : cases)
        EXPECT_EQ(DropdownListContainer::readableOption(option), readable) << option;
}

TEST_F(DropdownListTest, ListsTheReadableOptionsAndShowsTheHostValue)
{
    auto& dropdown = placeWaves();
    EXPECT_EQ(dropdown.items, juce::StringArray({"sine", "ramp Up And Down", "L F O"}));
    tick();
    EXPECT_EQ(shownText(dropdown), "sine");
    EXPECT_EQ(dropdown.comboBox->getSelectedId(), 1);
}

// A host change shows at the next tick, not at once, whichever thread made it.
TEST_F(DropdownListTest, HostChangeFromAnotherThreadShowsAtTheNextTick)
{
    auto& dropdown = placeWaves();
    tick();
    automateFromAnotherThread("Wave", 2.0f);
    runEverythingButTheTick(*processor);
    EXPECT_EQ(shownText(dropdown), "sine");
    tick();
    EXPECT_EQ(shownText(dropdown), "L F O");
    EXPECT_EQ(dropdown.comboBox->getSelectedId(), 3);
}

// The arrows wrap around at both ends; each click is one undo step the host hears.
TEST_F(DropdownListTest, ArrowsWrapAroundBothWays)
{
    auto& dropdown = placeWaves();
    tick();
    mouse.clickCentre(*dropdown.previousButton);
    EXPECT_EQ(hostValue("Wave"), 2.0f);
    EXPECT_TRUE(processor->undoManager.canUndo());
    tick();
    EXPECT_EQ(shownText(dropdown), "L F O");

    mouse.clickCentre(*dropdown.nextButton);
    EXPECT_EQ(hostValue("Wave"), 0.0f);
    mouse.clickCentre(*dropdown.nextButton);
    EXPECT_EQ(hostValue("Wave"), 1.0f);
    EXPECT_EQ(countHostEvents("value", "Wave"), 3);

    processor->undoManager.undo();
    EXPECT_EQ(hostValue("Wave"), 0.0f);
}

// The list shows a stale choice until the tick; picking what the parameter already holds writes
// nothing and opens no undo step, picking another writes it.
TEST_F(DropdownListTest, ChoosingWhatTheParameterHoldsChangesNothing)
{
    auto& dropdown = placeWaves();
    tick();
    settle("Wave", 1.0f);
    const int changesBefore = countHostEvents("value", "Wave");

    dropdown.comboBox->setSelectedId(2, juce::sendNotificationSync);
    EXPECT_EQ(countHostEvents("value", "Wave"), changesBefore);
    EXPECT_FALSE(processor->undoManager.canUndo());

    dropdown.comboBox->setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(hostValue("Wave"), 2.0f);
    EXPECT_TRUE(processor->undoManager.canUndo());
}

// Items from a text function stand for the range's whole values from its minimum: value 2 of
// 1..4 is the second item, and the arrows write values of the range.
TEST_F(DropdownListTest, TextFunctionItemsStartAtTheRangesMinimum)
{
    auto& taps = placeDropdown("Taps");
    EXPECT_EQ(taps.items, juce::StringArray({"Tap 1", "Tap 2", "Tap 3", "Tap 4"}));
    tick();
    EXPECT_EQ(shownText(taps), "Tap 2");

    mouse.clickCentre(*taps.previousButton);
    EXPECT_EQ(hostValue("Taps"), 1.0f);
    mouse.clickCentre(*taps.previousButton);
    EXPECT_EQ(hostValue("Taps"), 4.0f);
    tick();
    EXPECT_EQ(shownText(taps), "Tap 4");
}

TEST_F(DropdownListTest, ItemsWithoutAColourOfTheirOwnTakeTheAccent)
{
    auto& dropdown = placeWaves({colourValue(0xffff6759), colourValue(0xff54bd61)});
    std::vector<juce::Colour> colours;
    for (juce::PopupMenu::MenuItemIterator item(*dropdown.comboBox->getRootMenu()); item.next();)
        colours.push_back(item.getItem().colour);
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0], juce::Colour(0xffff6759));
    EXPECT_EQ(colours[1], juce::Colour(0xff54bd61));
    EXPECT_EQ(colours[2], dropdown.accentColour);
}

// Long lists open in columns of at most twenty items.
TEST_F(DropdownListTest, FortyFiveItemsOpenInThreeColumnsOrMore)
{
    std::vector<std::string> notes;
    for (int i = 0; i < 45; ++i)
        notes.push_back(("n" + juce::String(i)).toStdString());
    auto& scale = placeDropdown("Scale", notes);
    ASSERT_EQ(scale.comboBox->getNumItems(), 45);

    scale.comboBox->showPopup();
    juce::Component* list = nullptr;
    ASSERT_TRUE(pumpUntil([&] {
        for (int i = 0; i < juce::Desktop::getInstance().getNumComponents(); ++i)
            if (auto* c = juce::Desktop::getInstance().getComponent(i); c != &window && c->getNumChildComponents() >= 45)
                list = c;
        return list != nullptr && list->isShowing();
    }));
    std::set<int> columns;
    for (auto* item : list->getChildren())
        columns.insert(item->getX());
    EXPECT_GE(columns.size(), 3u);
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_EQ(ComboBoxLookAndFeel::minimumColumnsFor(45), 3);
    EXPECT_EQ(ComboBoxLookAndFeel::minimumColumnsFor(19), 1);
}

// Dimmed: the value and the arrows at the dimmed alpha; the open list looks the same.
TEST_F(DropdownListTest, DimmedShowsTheValueAndArrowsFadedButNotTheList)
{
    auto& dropdown = placeWaves();
    tick();
    const auto list = [&dropdown] {
        juce::Image image(juce::Image::ARGB, 60, 120, true);
        juce::Graphics g(image);
        dropdown.lookAndFeel.drawPopupMenuBackground(g, 60, 120);
        return image;
    };
    const auto listBefore = list();
    const auto itemBefore = dropdown.lookAndFeel.itemFill(nullptr, false, false);

    dropdown.setDimmed(true);
    tick();
    EXPECT_EQ(dropdown.valueLabel->findColour(juce::Label::textColourId).getAlpha(), 0x66);
    EXPECT_EQ(dropdown.previousButton->colour.getAlpha(), 0x66);
    EXPECT_EQ(dropdown.nextButton->colour.getAlpha(), 0x66);
    EXPECT_EQ(dropdown.titleLabel->findColour(juce::Label::textColourId), juce::Colour(0x66ffffff));

    EXPECT_EQ(dropdown.lookAndFeel.itemFill(nullptr, false, false), itemBefore);
    const auto listAfter = list();
    for (const int y : {0, 60, 119})
        EXPECT_EQ(listAfter.getPixelAt(30, y), listBefore.getPixelAt(30, y)) << "y " << y;
}

// The current choice keeps its colour, the others are darker, the one under the mouse lighter.
TEST(ComboBoxLookAndFeelTest, ItemBarsFollowTheChoiceAndTheMouse)
{
    ComboBoxLookAndFeel look;
    const juce::Colour own(0xff40a0ff);
    EXPECT_EQ(look.itemFill(&own, false, true), juce::Colour(0xb240a0ff));
    EXPECT_EQ(look.itemFill(&own, false, false), juce::Colour(0xb220507f));
    EXPECT_EQ(look.itemFill(&own, true, false), juce::Colour(0xb25fafff));
    EXPECT_EQ(look.itemFill(nullptr, false, true), juce::Colour(0xb200b8f8));
}

// The right button opens the control editor and leaves the value alone.
TEST_F(DropdownListTest, RightClickOnAnArrowOffersTheParameterOnly)
{
    auto& dropdown = placeWaves();
    tick();
    mouse.clickCentre(*dropdown.nextButton, juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ(hostValue("Wave"), 0.0f);
    ASSERT_EQ(delegate.requests.size(), 1u);
    EXPECT_EQ(delegate.requests.front().front().parameter, entry("Wave"));
}

// An editor-only entry has no value to show or set: the arrows only move the display.
TEST_F(DropdownListTest, WithoutAHostParameterTheArrowsOnlyMoveTheDisplay)
{
    auto& dropdown = placeDropdown("Meter", {"a", "b"});
    EXPECT_EQ(dropdown.choiceParameter, nullptr);
    EXPECT_EQ(dropdown.parameter, nullptr);
    EXPECT_EQ(shownText(dropdown), "a");
    mouse.clickCentre(*dropdown.previousButton);
    EXPECT_EQ(shownText(dropdown), "b");
    EXPECT_FALSE(processor->undoManager.canUndo());
}
} // namespace
