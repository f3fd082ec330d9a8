/*
 * Tests for Page and Section layout. Page places sections in rows by width weights and height
 * weights. A later row is positioned below the entry it names as its anchor. Section lays out its
 * keyed containers in weighted columns of cells, with row spans, offsets, column spans and hidden
 * alternatives. It can also have a title bar, which may hold an on/off power switch. The fixture's
 * fill creates one plain container per key, adds each to the section, and then sets the section's
 * bounds in a window. Layout therefore runs only after all the containers are registered. The
 * fixture owns the containers, and the section keeps raw pointers to them.
 */
#include "DesignTestSupport.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace ui_test;

// Fields in order: key, height weight in rows, row offset, column span, and the keys of the
// alternatives that share the cell.
SectionCell cell(int key, float rows, float rowOffset = 0.0f, float columnSpan = 1.0f,
                 std::vector<int> alternatives = {})
{
    return {key, rows, rowOffset, columnSpan, std::move(alternatives)};
}

std::unique_ptr<Section> makeSection(std::vector<SectionColumn> columns)
{
    // The title text and colour are checked by the title and background tests.
    return std::make_unique<Section>(std::move(columns), "Section", juce::Colour(0xff54bd61));
}

class PageSectionLayoutTest : public testing::Test
{
protected:
    // A container for each key, placed in the section, which sits in the window at the given size.
    void fill(Section& section, std::initializer_list<int> keys, juce::Rectangle<int> bounds)
    {
        for (const int key : keys)
        {
            // The fixture's vector owns the container. The section receives only its address.
            auto& container = *containers.emplace_back(std::make_unique<PlainContainer>());
            section.addContainer(key, &container);
        }
        window.addAndMakeVisible(section);
        // Bounds are set last so the resize lays out containers that are already registered.
        section.setBounds(bounds);
    }

    UIContainer& containerOf(Section& section, int key) { return *section.containers.at(key); }

    EditorWindow window{692, 330};
    std::vector<std::unique_ptr<UIContainer>> containers;
};

TEST_F(PageSectionLayoutTest, OneRowSplitsTheWidthByWeights)
{
    Section input({}, "input", {}), chorus({}, "chorus", {}), mix({}, "mix", {});
    // Each entry gives a section, a width weight, a row, a height weight and the index of the
    // anchor entry.
    Page page({{&input, 2.0f, 0, 1.0f, 0}, {&chorus, 5.0f, 0, 1.0f, 0}, {&mix, 1.0f, 0, 1.0f, 0}}, "");
    // The widest row has weights 2 + 5 + 1 = 8.
    EXPECT_FLOAT_EQ(page.maxRowWidth, 8.0f);
    EXPECT_FLOAT_EQ(page.totalHeight, 1.0f);
    EXPECT_EQ(input.getParentComponent(), &page);
    EXPECT_TRUE(mix.isVisible());

    page.setBounds(0, 0, 692, 298);
    // 692 x 2/8 = 173, x 5/8 = 432.5, x 1/8 = 86.5; positions truncated after adding.
    EXPECT_EQ(input.getBounds(), juce::Rectangle<int>(0, 0, 173, 298));
    // The second section runs from 173 to 605.5, so after truncation it starts at 173 and is 432
    // wide. The last section ends at 691.5, which truncates to 691 and leaves it 86 wide.
    EXPECT_EQ(chorus.getBounds(), juce::Rectangle<int>(173, 0, 432, 298));
    EXPECT_EQ(mix.getBounds(), juce::Rectangle<int>(605, 0, 86, 298));
}

TEST_F(PageSectionLayoutTest, LaterRowStartsBelowItsAnchor)
{
    Section a({}, "a", {}), b({}, "b", {}), c({}, "c", {});
    Page page({{&a, 1.0f, 0, 2.0f, 0}, {&b, 1.0f, 0, 1.0f, 0}, {&c, 1.0f, 1, 1.0f, 1}}, "two rows");
    // Row 0 counts with its smallest height weight.
    EXPECT_FLOAT_EQ(page.totalHeight, 2.0f);
    EXPECT_FLOAT_EQ(page.maxRowWidth, 2.0f);

    // Each width unit is 400 / 2 = 200 px. Section a's height weight of 2 out of 2 gives it the
    // full 300 px, while b gets 150. Section c sits below its anchor, entry 1 (b), at x 200 and y
    // 150.
    page.setBounds(0, 0, 400, 300);
    EXPECT_EQ(a.getBounds(), juce::Rectangle<int>(0, 0, 200, 300));
    EXPECT_EQ(b.getBounds(), juce::Rectangle<int>(200, 0, 200, 150));
    EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(200, 150, 200, 150));
}

// A design error places the row somewhere visible instead of failing inside the host.
TEST_F(PageSectionLayoutTest, AnchorNamingNoEntryStartsTheRowAtTheLeftBelowThePreviousRow)
{
    Section a({}, "a", {}), b({}, "b", {}), c({}, "c", {});
    // Anchor 5 names none of the three entries, so c falls back to x 0 below row 0.
    Page page({{&a, 1.0f, 0, 1.0f, 0}, {&b, 1.0f, 0, 1.0f, 0}, {&c, 1.0f, 1, 1.0f, 5}}, "");
    EXPECT_NO_THROW(page.setBounds(0, 0, 400, 300));
    EXPECT_EQ(c.getBounds(), juce::Rectangle<int>(0, 150, 200, 150));

    Section d({}, "d", {});
    // A single entry whose row is 3 still fills the whole page.
    Page firstRowNotZero({{&d, 1.0f, 3, 1.0f, 0}}, "");
    EXPECT_NO_THROW(firstRowNotZero.setBounds(0, 0, 400, 300));
    EXPECT_EQ(d.getBounds(), juce::Rectangle<int>(0, 0, 400, 300));
}

TEST_F(PageSectionLayoutTest, SpanningCellCoversBothColumnsAboveTwoSideBySide)
{
    // Column 1 holds a cell two rows tall that spans two columns, above a one-row cell. Column 2
    // holds a one-row cell at row offset 2, so it sits beside the lower cell of column 1.
    auto section = makeSection({{{cell(1, 2.0f, 0.0f, 2.0f), cell(2, 1.0f)}, 1.0f}, {{cell(3, 1.0f, 2.0f)}, 1.0f}});
    fill(*section, {1, 2, 3}, {0, 0, 173, 298});

    const auto content = section->content;
    const float body = static_cast<float>(content.getHeight()) - section->titleHeight;
    const int bodyTop = content.getY() + static_cast<int>(section->titleHeight);
    const auto top = containerOf(*section, 1).getBounds();
    const auto left = containerOf(*section, 2).getBounds();
    const auto right = containerOf(*section, 3).getBounds();

    EXPECT_EQ(top.getX(), content.getX());
    // Each container is one pixel larger than its share, so neighbours overlap.
    EXPECT_EQ(top.getWidth(), content.getWidth() + 1);
    EXPECT_NEAR(top.getY(), bodyTop, 1);
    // Two of the three rows, truncated after adding the overlap pixel.
    EXPECT_EQ(top.getHeight(), static_cast<int>(body * 2.0f / 3.0f + 1.0f));

    // The bottom third, split in two; neighbours overlap by one pixel.
    EXPECT_EQ(left.getY(), right.getY());
    EXPECT_EQ(left.getY(), top.getBottom() - 1);
    EXPECT_EQ(left.getX(), content.getX());
    EXPECT_NEAR(left.getRight(), right.getX() + 1, 1);
    EXPECT_NEAR(right.getRight(), content.getRight() + 1, 1);
    EXPECT_NEAR(left.getBottom(), content.getBottom() + 1, 1);
}

TEST_F(PageSectionLayoutTest, MarginsOfOneAndAHalfPixels)
{
    // At base height with full content, margins of 1.5 units come to 3 px at the sides and 1 px at
    // the top and bottom. That leaves 200 − 6 = 194 by 100 − 2 = 98.
    window.metrics.marginUnits = 1.5f;
    window.metrics.contentFraction = 1.0f;
    window.metrics.currentHeight = window.metrics.baseHeight;
    auto section = makeSection({{{cell(1, 1.0f)}, 1.0f}});
    fill(*section, {1}, {0, 0, 200, 100});
    EXPECT_EQ(section->content, juce::Rectangle<int>(3, 1, 194, 98));
}

TEST_F(PageSectionLayoutTest, UntitledSectionLaysItsCellsFromTheTopOfItsContent)
{
    auto section = makeSection({{{cell(1, 1.0f)}, 1.0f}});
    // With no title the title height is zero, so the cells start at the top of the content.
    section->noTitle = true;
    fill(*section, {1}, {0, 0, 200, 100});
    EXPECT_FLOAT_EQ(section->titleHeight, 0.0f);
    EXPECT_FALSE(section->titleLabel->isVisible());
    EXPECT_EQ(containerOf(*section, 1).getY(), section->content.getY());
    EXPECT_EQ(containerOf(*section, 1).getHeight(), section->content.getHeight() + 1);
}

TEST_F(PageSectionLayoutTest, TitleIsUpperCaseInTheSectionColourAboveTheCells)
{
    auto section = makeSection({{{cell(1, 1.0f)}, 1.0f}});
    fill(*section, {1}, {0, 0, 200, 100});
    // The title is stored upper-cased.
    EXPECT_EQ(section->titleLabel->getText(), "SECTION");
    EXPECT_EQ(section->titleLabel->findColour(juce::Label::textColourId), juce::Colour(0xff54bd61));
    EXPECT_GT(section->titleHeight, 0.0f);
    EXPECT_EQ(section->titleLabel->getBottom(), section->content.getY() + static_cast<int>(section->titleHeight));
    EXPECT_GE(containerOf(*section, 1).getY(), section->titleLabel->getBottom() - 1);
}

TEST_F(PageSectionLayoutTest, ColoursItsContainersAndHidesTheAlternatives)
{
    // Keys 2 and 3 are alternatives of cell 1. The control keys list the cell first, then its
    // alternatives.
    auto section = makeSection({{{cell(1, 1.0f, 0.0f, 1.0f, {2, 3})}, 1.0f}});
    const std::vector<int> keys{1, 2, 3};
    EXPECT_EQ(section->getControlKeys(), keys);
    fill(*section, {1, 2, 3}, {0, 0, 200, 100});
    // Colours are applied before the layout is rerun.
    section->applyColours();
    section->resized();

    for (const int key : keys)
        EXPECT_EQ(containerOf(*section, key).accentColour, juce::Colour(0xff54bd61)) << key;
    EXPECT_TRUE(containerOf(*section, 1).isVisible());
    EXPECT_FALSE(containerOf(*section, 2).isVisible());
    EXPECT_FALSE(containerOf(*section, 3).isVisible());
    // The hidden alternatives take the bounds of the cell they share.
    EXPECT_EQ(containerOf(*section, 2).getBounds(), containerOf(*section, 1).getBounds());
    EXPECT_EQ(containerOf(*section, 3).getBounds(), containerOf(*section, 1).getBounds());
}

// A cell that names no container is a design error: it stays empty, and nothing throws.
TEST_F(PageSectionLayoutTest, CellWithoutAContainerStaysEmpty)
{
    // Key 9 and its alternative 8 have no container, yet cell 9 still takes its half of the
    // height. Container 1 gets body / 2 + 1.
    auto section = makeSection({{{cell(1, 1.0f), cell(9, 1.0f, 0.0f, 1.0f, {8})}, 1.0f}});
    fill(*section, {1}, {0, 0, 200, 100});
    EXPECT_NO_THROW(section->applyColours());
    EXPECT_NO_THROW(section->resized());
    EXPECT_EQ(containerOf(*section, 1).getHeight(), static_cast<int>((static_cast<float>(section->content.getHeight()) -
                                                                       section->titleHeight) / 2.0f + 1.0f));
}

TEST_F(PageSectionLayoutTest, TitleBarToggleBecomesAPowerSwitchAtTheLeftEdge)
{
    auto section = makeSection({{{cell(1, 1.0f)}, 1.0f}});
    section->toggleKey = 7;
    section->hasToggle = true;
    // The toggle key is listed ahead of the cell keys.
    EXPECT_EQ(section->getControlKeys(), (std::vector<int>{7, 1}));

    // The on/off container has no parameter. It is added under the toggle key before fill lays out
    // the section.
    auto& power =
        *containers.emplace_back(std::make_unique<OnOffContainer>(nullptr, "Power", std::vector<std::string>{}));
    section->addContainer(7, &power);
    fill(*section, {1}, {0, 0, 200, 100});
    section->applyColours();

    ASSERT_EQ(section->toggle, &power);
    // Once the control becomes the power switch, it leaves the keyed containers.
    EXPECT_EQ(section->containers.count(7), 0u);
    auto& powerSwitch = static_cast<OnOffContainer&>(power);
    EXPECT_TRUE(powerSwitch.buttonLookAndFeel.powerSymbol);
    EXPECT_TRUE(powerSwitch.buttonLookAndFeel.drawSymbol);
    EXPECT_TRUE(powerSwitch.buttonLookAndFeel.onText.isEmpty());
    EXPECT_FALSE(power.showTitle);
    EXPECT_FALSE(power.titleLabel->isVisible());
    // The switch is a square whose side equals the title height, placed at the left edge at the
    // top of the content.
    const int side = static_cast<int>(section->titleHeight);
    EXPECT_EQ(power.getBounds(), juce::Rectangle<int>(0, section->content.getY(), side, side));
    EXPECT_EQ(power.accentColour, juce::Colour(0xff54bd61));
}

// Only an on/off control can be the power switch; anything else is kept like a cell's control.
TEST_F(PageSectionLayoutTest, TitleBarToggleKeyGivenAnotherKindIsNoPowerSwitch)
{
    auto section = makeSection({{{cell(1, 1.0f)}, 1.0f}});
    section->toggleKey = 7;
    section->hasToggle = true;
    // Key 7 gets a plain container here, so it remains a keyed container with its title and the
    // toggle stays null.
    fill(*section, {7}, {0, 0, 200, 100});
    EXPECT_EQ(section->toggle, nullptr);
    EXPECT_EQ(section->containers.count(7), 1u);
    EXPECT_TRUE(containerOf(*section, 7).showTitle);
}

TEST_F(PageSectionLayoutTest, BackgroundFadesDownwardsInTheSectionColour)
{
    // Untitled, so that only the background is drawn.
    auto section = std::make_unique<Section>(std::vector<SectionColumn>{}, "", juce::Colour(0xff54bd61));
    // There are no cells and no title, so only the background and its frame are drawn in 200×300.
    fill(*section, {}, {0, 0, 200, 300});
    const auto image = snapshotOf(*section);
    // Transparent outside the one-pixel frame.
    EXPECT_EQ(image.getPixelAt(0, 150).getAlpha(), 0);
    const auto top = image.getPixelAt(100, 1);
    const auto bottom = image.getPixelAt(100, 297);
    // The alpha fades from about 54 at y 1 to about 3 at y 297. Restored to full alpha, the green
    // channel matches the section colour.
    EXPECT_NEAR(top.getAlpha(), 54, 2);
    EXPECT_NEAR(bottom.getAlpha(), 3, 2);
    EXPECT_NEAR(top.withAlpha(1.0f).getGreen(), 0xbd, 3);

    // With the background turned off, even the top row of the frame is transparent.
    section->drawBackground = false;
    EXPECT_EQ(snapshotOf(*section).getPixelAt(100, 1).getAlpha(), 0);
}
} // namespace
