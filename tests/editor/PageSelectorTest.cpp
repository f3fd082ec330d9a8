/*
 * Tests the page selector's button row: how the pages split its width, which button starts toggled
 * on, and that every click reports its page to the delegate.
 */
#include "editor/PageSelector.h"
#include "support/MessageLoop.h"
#include "ui/UITestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Records each page the selector reports, in order.
class RecordingPageDelegate : public PageSelectorDelegate
{
public:
    void pageSelected(int page) override { pages.push_back(page); }
    std::vector<int> pages;
};

TEST(PageSelectorTest, TwoPagesShareTheWidthAndTheInitialOneIsOn)
{
    PageSelector selector;
    selector.setSize(202, 30);
    // Inside a 1-pixel border, (202 - 2) / 2 gives each button 100 by 28, placed at x 1 and x 101.
    selector.setPages({"MAIN", "MORE"}, 1);
    const auto& buttons = selector.getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->getBounds(), juce::Rectangle<int>(1, 1, 100, 28));
    EXPECT_EQ(buttons[1]->getBounds(), juce::Rectangle<int>(101, 1, 100, 28));
    EXPECT_FALSE(buttons[0]->getToggleState());
    EXPECT_TRUE(buttons[1]->getToggleState());
    EXPECT_EQ(buttons[1]->getButtonText(), "MORE");
}

TEST(PageSelectorTest, ClicksReportTheirPageAlsoForThePageShown)
{
    ui_test::EditorWindow window(300, 30);
    PageSelector selector;
    RecordingPageDelegate delegate;
    selector.delegate = &delegate;
    window.addAndMakeVisible(selector);
    selector.setBounds(window.getLocalBounds());
    selector.setPages({"A", "B", "C"}, 0);
    const auto& buttons = selector.getButtons();
    ui_test::Mouse mouse(window);
    mouse.clickCentre(*buttons[2]);
    // The second click lands on the page already shown and is still reported.
    mouse.clickCentre(*buttons[2]);
    EXPECT_EQ(delegate.pages, (std::vector<int>{2, 2}));
    EXPECT_TRUE(buttons[2]->getToggleState());
    EXPECT_FALSE(buttons[0]->getToggleState());
}

TEST(PageSelectorTest, InitialPageOutsideTheNamesLeavesEveryButtonOff)
{
    PageSelector selector;
    selector.setSize(100, 20);
    // Page 5 is past both names, so no button is toggled on.
    selector.setPages({"A", "B"}, 5);
    for (const auto& button : selector.getButtons())
        EXPECT_FALSE(button->getToggleState());
}
} // namespace
