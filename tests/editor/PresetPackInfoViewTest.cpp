/*
 * Tests that PresetPackInfoView fills its name, count and description labels from a pack
 * directory, and shows the web link button and picture according to what the pack has. A
 * parameterised suite runs each PackCase row through one check and names it with CaseName. A
 * separate test swaps packs on one panel and clicks the link, with a FakeLauncher recording the
 * address that is opened.
 */
#include "OverlayTestSupport.h"
#include "editor/PresetPackInfoView.h"
#include "presets/PresetDirectory.h"

#include <gtest/gtest.h>

namespace
{
using namespace overlay_test;

// A pack directory as the preset manager makes one from a pack folder. The panel only counts
// the presets, so the list holds placeholders.
std::unique_ptr<PresetDirectory> packWith(int presetCount, const juce::String& webAddress, bool withPicture)
{
    auto directory = std::make_unique<PresetDirectory>(DirectoryKind::pack, "PACK");
    directory->packInfo.packName = "Test Pack";
    directory->packInfo.packDescription = "Chorus sounds for testing.";
    directory->packInfo.webUrl = juce::URL(webAddress);
    // Fills the list with presetCount null entries, so 12 gives a list of length 12, which should
    // read as "12 presets".
    directory->presets.assign(static_cast<std::size_t>(presetCount), nullptr);
    if (withPicture)
    {
        // The image starts cleared and is then filled orange, so the pack carries a non-empty
        // picture.
        directory->packImage = juce::Image(juce::Image::ARGB, 64, 64, true);
        juce::Graphics(directory->packImage).fillAll(juce::Colours::orange);
    }
    return directory;
}

// One row gives the pack's inputs, the expected count text and the expected link visibility, with
// name used as the test's name.
struct PackCase
{
    std::string name;
    int presetCount;
    const char* webAddress;
    bool withPicture;
    const char* countText;
    bool linkShown;
};

class PresetPackInfoViewTest : public testing::TestWithParam<PackCase>
{
protected:
    PresetPackInfoView panel;
    Stage stage{panel, 300, 298};
};

TEST_P(PresetPackInfoViewTest, ShowsWhatThePackHas)
{
    const auto& c = GetParam();
    const auto pack = packWith(c.presetCount, c.webAddress, c.withPicture);
    panel.setPack(pack.get());
    // Lays the panel out after the pack is set and before any visibility is checked.
    panel.resized();
    EXPECT_EQ(panel.nameLabel.getText(), "Test Pack");
    EXPECT_EQ(panel.countLabel.getText(), c.countText);
    EXPECT_EQ(panel.descriptionLabel.getText(), "Chorus sounds for testing.");
    EXPECT_EQ(panel.webLinkButton.isVisible(), c.linkShown);
    EXPECT_EQ(panel.packImage.isVisible(), c.withPicture);
}

INSTANTIATE_TEST_SUITE_P(
    Packs, PresetPackInfoViewTest,
    testing::Values(PackCase{"OnePresetKeepsThePlural", 1, "https://packs.example.com/a", true, "1 presets", true},
                    PackCase{"ManyPresets", 12, "https://packs.example.com/a", true, "12 presets", true},
                    PackCase{"NoWebAddressNoLink", 3, "", true, "3 presets", false},
                    PackCase{"NoPictureKeepsTheLink", 3, "https://packs.example.com/a", false, "3 presets", true}),
    CaseName{});

TEST(PresetPackInfoViewLinkTest, NextPackWithoutAnAddressHidesTheLinkAndClicksOpenTheShownPack)
{
    // The launcher must exist before the click so that the opened address is logged.
    FakeLauncher launcher;
    PresetPackInfoView panel;
    Stage stage{panel, 300, 298};

    const auto withLink = packWith(2, "https://packs.example.com/first", true);
    const auto withoutLink = packWith(2, "", true);
    panel.setPack(withLink.get());
    ASSERT_TRUE(panel.webLinkButton.isVisible());
    stage.mouse.clickCentre(panel.webLinkButton);
    // Pumps until the launcher has logged something, and fails if that never happens.
    ASSERT_TRUE(pumpUntil([&] { return launcher.loggedAddresses().isNotEmpty(); }));
    // Each logged address ends in a newline.
    EXPECT_EQ(launcher.loggedAddresses(), "https://packs.example.com/first\n");

    // The button that was visible for the first pack must hide once a pack has an empty address.
    panel.setPack(withoutLink.get());
    EXPECT_FALSE(panel.webLinkButton.isVisible());
    // No directory leaves the panel as it was.
    panel.setPack(nullptr);
    // The name still comes from the last pack that was set.
    EXPECT_EQ(panel.nameLabel.getText(), "Test Pack");
}
} // namespace
