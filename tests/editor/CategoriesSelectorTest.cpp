/*
 * Checks how CategoriesSelector lays its toggles out in rows and how clicks on them edit the
 * selection. A parameterised test feeds each LayoutCase through setCategories and layoutRows. It
 * then flattens getRows in row order and compares each toggle's caption, x, row and width.
 * Separate tests check that setBounds splits the height among the rows and that clicks report the
 * new selection to a delegate.
 */
#include "OverlayTestSupport.h"
#include "editor/CategoriesSelector.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace overlay_test;
using Strings = std::vector<juce::String>;

struct Placement
{
    juce::String caption;
    float x;
    float row;
    float width;
};

// rowCount is what layoutRows must return. The placements list the toggles in row order, with x
// and width in pixels.
struct LayoutCase
{
    const char* name;
    Strings categories;
    bool singleRow;
    float availableWidth;
    int rowCount;
    std::vector<Placement> placements;
};

class CategoriesLayoutTest : public testing::TestWithParam<LayoutCase>
{
};

// A wrapped toggle is (characters + 1) / 8.5 of a third of the width: 10 pixels per weight at 255.
TEST_P(CategoriesLayoutTest, PlacesTogglesInRows)
{
    const auto& layoutCase = GetParam();
    CategoriesSelector selector;
    selector.singleRow = layoutCase.singleRow;
    selector.setCategories(layoutCase.categories);
    // layoutRows returns the number of rows it filled, so the case with no categories expects 0.
    ASSERT_EQ(selector.layoutRows(layoutCase.availableWidth), layoutCase.rowCount);

    std::vector<Placement> placed;
    for (const auto& row : selector.getRows())
        for (const auto& entry : row)
            placed.push_back({entry.toggle->getButtonText(), entry.x, entry.row, entry.width});
    ASSERT_EQ(placed.size(), layoutCase.placements.size());
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        EXPECT_EQ(placed[i].caption, layoutCase.placements[i].caption) << i;
        // Positions can be fractional, such as 17.5 for a centred row, so they are compared within
        // 0.01 pixel.
        EXPECT_NEAR(placed[i].x, layoutCase.placements[i].x, 0.01f) << i;
        EXPECT_EQ(placed[i].row, layoutCase.placements[i].row) << i;
        EXPECT_NEAR(placed[i].width, layoutCase.placements[i].width, 0.01f) << i;
    }
}

// 25 characters give weight 26, which is 260 pixels at 255 and so wider than a whole row.
const juce::String longCaption = "abcdefghijklmnopqrstuvwxy"; // weight 26 reaches the width alone

// Wrapped rows are centred: POP and ROCK take 40 + 50 = 90 of 255, so they start at (255 - 90) / 2
// = 82.5. FUNKY (60) after 220 would pass 255, so it starts row 1 at 97.5, and row 0 then starts
// at 17.5. A toggle wider than the row leaves row 0 empty and is centred in row 1 at 127.5 - 130.
// In a single row the width is shared by weight: 90 x 4/9 = 40 for POP.
INSTANTIATE_TEST_SUITE_P(
    Cases, CategoriesLayoutTest,
    testing::Values(
        LayoutCase{"OneCentredRow", {"pop", "rock"}, false, 255.0f, 1, {{"POP", 82.5f, 0, 40}, {"ROCK", 122.5f, 0, 50}}},
        LayoutCase{"WrapsWhenTheNextReachesTheWidth",
                   {"pop", "rock", "jazz", "ambient", "funky"},
                   false,
                   255.0f,
                   2,
                   {{"POP", 17.5f, 0, 40}, {"ROCK", 57.5f, 0, 50}, {"JAZZ", 107.5f, 0, 50}, {"AMBIENT", 157.5f, 0, 80},
                    {"FUNKY", 97.5f, 1, 60}}},
        LayoutCase{"WideFirstToggleLeavesAnEmptyRow",
                   {longCaption},
                   false,
                   255.0f,
                   2,
                   {{longCaption.toUpperCase(), -0.5f * 260.0f + 127.5f, 1, 260}}},
        LayoutCase{"SingleRowSharesTheWidth", {"pop", "rock"}, true, 90.0f, 1, {{"POP", 0, 0, 40}, {"ROCK", 40, 0, 50}}},
        LayoutCase{"AccentedCaptionCountsCharacters",
                   {juce::String::fromUTF8("\xc3\xa9t\xc3\xa9")},
                   true,
                   255.0f,
                   1,
                   {{juce::String::fromUTF8("\xc3\xa9t\xc3\xa9").toUpperCase(), 0, 0, 255}}},
        LayoutCase{"AccentedCaptionWrappedWidth",
                   {juce::String::fromUTF8("\xc3\xa9t\xc3\xa9")},
                   false,
                   255.0f,
                   1,
                   {{juce::String::fromUTF8("\xc3\xa9t\xc3\xa9").toUpperCase(), 107.5f, 0, 40}}},
        LayoutCase{"NoCategoriesNoRows", {}, false, 255.0f, 0, {}}),
    CaseName());

TEST(CategoriesSelectorTest, RowsShareTheHeight)
{
    CategoriesSelector selector;
    selector.setCategories({"pop", "rock", "jazz", "ambient", "funky"});
    selector.layoutRows(255.0f);
    selector.setBounds(0, 0, 255, 100);
    EXPECT_EQ(selector.getToggles()[4]->getBounds(), juce::Rectangle<int>(97, 50, 60, 50));
    EXPECT_EQ(selector.getToggles()[0]->getBounds(), juce::Rectangle<int>(17, 0, 40, 50));
}

class RecordingCategories : public CategoriesSelectorDelegate
{
public:
    // Keeps every reported selection in order, so a test can count the reports and check the
    // latest.
    void categoriesChanged(std::vector<juce::String> selected) override { reports.push_back(std::move(selected)); }
    std::vector<Strings> reports;
};

// setSelection keeps the given list as it is, duplicates and unknown names included, and reports
// nothing. It also presses the category Pop for the name pop. A click that presses a toggle
// appends its category to that list. A click that unpresses one removes every copy of it and
// leaves the unknown name in place.
TEST(CategoriesSelectorTest, ClicksPressAndUnpressEveryCopy)
{
    CategoriesSelector selector;
    RecordingCategories recorder;
    selector.delegate = &recorder;
    selector.setCategories({"Pop", "rock"});
    Stage stage(selector, 255, 60);
    selector.layoutRows(255.0f);
    // Layout runs before resized so the toggles have bounds for clickCentre to hit.
    selector.resized();

    selector.setSelection({"pop", "pop", "unknown"});
    EXPECT_TRUE(selector.getToggles()[0]->getToggleState());
    EXPECT_FALSE(selector.getToggles()[1]->getToggleState());
    EXPECT_TRUE(recorder.reports.empty());

    stage.mouse.clickCentre(*selector.getToggles()[1]);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports.back(), (Strings{"pop", "pop", "unknown", "rock"}));

    stage.mouse.clickCentre(*selector.getToggles()[0]);
    ASSERT_EQ(recorder.reports.size(), 2u);
    EXPECT_EQ(recorder.reports.back(), (Strings{"unknown", "rock"}));
    EXPECT_EQ(selector.selectedCategories, (Strings{"unknown", "rock"}));
}
} // namespace
