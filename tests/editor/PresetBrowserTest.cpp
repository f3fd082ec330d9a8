#include "PresetBrowserFixture.h"
#include "editor/BrowserListBoxItem.h"
#include "ui/lookandfeel/UIColours.h"

#include <algorithm>

namespace
{
using namespace overlay_test;
using Strings = std::vector<juce::String>;

TEST_F(PresetBrowserFixture, SearchListsTheMatchingPresets)
{
    browser->searchBox.setText("bright", true);
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(listedNames(), (Strings{"BRIGHT", "BRIGHT NOISE", "BRIGHTENER"}));

    browser->searchBox.setText({}, true);
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(listedNames().size(), presets().getFilteredPresets().size());
    EXPECT_GT(listedNames().size(), 3u);
}

TEST_F(PresetBrowserFixture, StarClickMakesAFavouriteWithoutSelectingIt)
{
    const int row = browser->presetModel.indexOf(find("BRIGHT"));
    ASSERT_GE(row, 0);
    browser->presetList.scrollToEnsureRowIsOnscreen(row);
    auto* item = dynamic_cast<BrowserListBoxItem*>(rowOf(browser->presetList, row));
    ASSERT_NE(item, nullptr);
    auto* current = presets().getCurrentPreset();

    stage->mouse.clickCentre(item->button);
    EXPECT_TRUE(find("BRIGHT")->favourite);
    EXPECT_EQ(driver->favouriteClicks, 1);
    EXPECT_FALSE(browser->presetList.isRowSelected(row));
    EXPECT_EQ(presets().getCurrentPreset(), current);
    EXPECT_TRUE(UserSettings().readFavourites().contains("BRIGHT"));

    // FAVOURITES lists only the favourites.
    const int favouritesRow = [&] {
        for (auto* directory : presets().getDirectories())
            if (directory->name == "FAVOURITES")
                return browser->directoryModel.indexOf(directory);
        return -1;
    }();
    ASSERT_GE(favouritesRow, 0);
    stage->mouse.clickCentre(*rowOf(browser->directoryList, favouritesRow));
    EXPECT_EQ(listedNames(), (Strings{"BRIGHT"}));

    item = dynamic_cast<BrowserListBoxItem*>(rowOf(browser->presetList, 0));
    ASSERT_NE(item, nullptr);
    stage->mouse.clickCentre(item->button);
    EXPECT_FALSE(find("BRIGHT")->favourite);
    EXPECT_FALSE(UserSettings().readFavourites().contains("BRIGHT"));
}

TEST_F(PresetBrowserFixture, SaveAndDeleteFollowTheHighlightedPreset)
{
    ASSERT_TRUE(presets().savePreset("MY PAD", {"warm"}));
    driver->pushList();
    EXPECT_FALSE(browser->saveButton.isEnabled());
    EXPECT_FALSE(browser->deleteButton.isEnabled());

    const int row = browser->presetModel.indexOf(find("MY PAD"));
    ASSERT_GE(row, 0);
    browser->presetList.scrollToEnsureRowIsOnscreen(row);
    stage->mouse.clickCentre(*rowOf(browser->presetList, row));
    EXPECT_EQ(presets().getCurrentPreset(), find("MY PAD"));
    EXPECT_TRUE(browser->saveButton.isEnabled());
    EXPECT_TRUE(browser->deleteButton.isEnabled());
    // The preset's categories are outlined among the toggles.
    const auto& toggles = browser->categorySelector->getToggles();
    EXPECT_EQ(toggles[0]->findColour(juce::TextButton::textColourOffId), juce::Colour(0xffffffff));
    EXPECT_EQ(toggles[1]->findColour(juce::TextButton::textColourOffId).getAlpha(), 0);

    stage->mouse.clickCentre(browser->deleteButton);
    ASSERT_TRUE(browser->confirmDialog->isVisible());
    EXPECT_EQ(browser->confirmDialog->getMode(), ConfirmDialog::deleteMode);
    stage->mouse.clickCentre(browser->confirmDialog->confirmButton);

    EXPECT_EQ(find("MY PAD"), nullptr);
    EXPECT_FALSE(PresetFolders().userPresetFolder().getChildFile("MY PAD.chprs").exists());
    EXPECT_FALSE(browser->saveButton.isEnabled());
    EXPECT_FALSE(browser->deleteButton.isEnabled());
    EXPECT_EQ(browser->presetList.getNumSelectedRows(), 0);

    // A factory preset can be neither overwritten nor deleted.
    browser->selectPreset(find("BRIGHT"));
    EXPECT_FALSE(browser->saveButton.isEnabled());
    browser->selectPreset(nullptr);
    EXPECT_FALSE(browser->deleteButton.isEnabled());
}

TEST_F(PresetBrowserFixture, SaveAsWritesTheUserPreset)
{
    stage->mouse.clickCentre(browser->saveAsButton);
    ASSERT_TRUE(browser->saveAsDialog->isVisible());
    // The highlighted preset's name is offered.
    EXPECT_EQ(browser->saveAsDialog->nameBox.getText(), "RAINBOW");

    browser->saveAsDialog->nameBox.setText("My Lead", true);
    ASSERT_TRUE(flushPostedMessages());
    stage->mouse.clickCentre(browser->saveAsDialog->saveButton);

    EXPECT_TRUE(PresetFolders().userPresetFolder().getChildFile("My Lead.chprs").existsAsFile());
    EXPECT_FALSE(browser->saveAsDialog->isVisible());
    const auto names = listedNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "MY LEAD"), names.end());
    EXPECT_TRUE(browser->deleteButton.isEnabled());
}

TEST_F(PresetBrowserFixture, LayoutAt692By298)
{
    EXPECT_EQ(browser->searchBox.getBounds(), juce::Rectangle<int>(4, 4, 683, 24));
    EXPECT_EQ(browser->directoryList.getBounds(), juce::Rectangle<int>(4, 33, 233, 202));
    EXPECT_EQ(browser->presetList.getBounds(), juce::Rectangle<int>(246, 33, 440, 231));
    EXPECT_EQ(browser->categorySelector->getBounds(), juce::Rectangle<int>(4, 240, 233, 24));
    EXPECT_EQ(browser->presetList.getRowHeight(), 26);
    EXPECT_EQ(browser->directoryList.getRowHeight(), 26);

    const float margin = UIMetrics::of(*browser).marginWidth();
    const int buttonWidth = static_cast<int>(173.0f - margin - 0.25f * 0.03f * 298.0f);
    const int xs[] = {4, 177, 350, 523};
    int k = 0;
    for (auto* button : {&browser->saveButton, &browser->saveAsButton, &browser->deleteButton, &browser->doneButton})
        EXPECT_EQ(button->getBounds(), juce::Rectangle<int>(xs[k++], 269, buttonWidth, 23)) << button->getButtonText();
}

TEST_F(PresetBrowserFixture, RowColoursAlternateAndFollowTheSelection)
{
    browser->presetList.selectRow(1);
    browser->presetList.scrollToEnsureRowIsOnscreen(0);
    const auto image = snapshotOf(browser->presetList);
    const int rowHeight = browser->presetList.getRowHeight();
    const int x = browser->presetList.getWidth() * 3 / 4;
    const auto colourOfRow = [&](int row) { return image.getPixelAt(x, row * rowHeight + rowHeight - 3); };
    EXPECT_EQ(colourOfRow(0), juce::Colour(0xff252525));
    EXPECT_EQ(colourOfRow(1), UIColours::accent);
    EXPECT_EQ(colourOfRow(2), juce::Colour(0xff252525));
    EXPECT_EQ(colourOfRow(3), juce::Colour(0xff2d2d2d));
}

TEST_F(PresetBrowserFixture, LongNamesEndInAnEllipsis)
{
    const juce::String longName = "AN EXTREMELY LONG PRESET NAME THAT WILL NEVER FIT";
    ASSERT_TRUE(presets().savePreset(longName, {}));
    BrowserListBoxItem item(nullptr);
    item.setItem(find(longName));
    item.setBounds(0, 0, 200, 26);
    juce::Image image(juce::Image::ARGB, 200, 26, true);
    {
        juce::Graphics g(image);
        item.paintEntireComponent(g, true);
    }
    // The text ends in dots on the baseline: no white above the lower part of its last columns.
    int rightmost = -1;
    for (int px = 199; px >= 30 && rightmost < 0; --px)
        for (int py = 0; py < 26; ++py)
            if (image.getPixelAt(px, py).getBrightness() > 0.6f)
                rightmost = px;
    ASSERT_GT(rightmost, 100);
    for (int px = rightmost - 6; px <= rightmost; ++px)
        for (int py = 0; py < 12; ++py)
            EXPECT_LT(image.getPixelAt(px, py).getBrightness(), 0.6f) << px << "," << py;
}

TEST_F(PresetBrowserFixture, ScreenshotOverTheChorusPage)
{
    juce::Image image(juce::Image::RGB, overlayWidth, overlayHeight, true);
    {
        juce::Graphics g(image);
        stage->window.paintEntireComponent(g, true);
    }
    EXPECT_TRUE(ui_test::writeScreenshot(image, "preset-browser").existsAsFile());
}
} // namespace
