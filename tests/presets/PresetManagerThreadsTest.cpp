#include "PresetTestSupport.h"

#include "presets/PresetText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace presets_test;
using Strings = std::vector<juce::String>;

juce::String categoryOf(int presetNumber)
{
    return "cat" + juce::String(presetNumber % 5);
}

class PresetManagerThreadsTest : public ManagerFixtureBase, public testing::Test
{
protected:
    static constexpr int packPresetCount = 60;
    static constexpr int userPresetCount = 60;

    juce::File packFolder() const { return sharedData().getChildFile("ZEFRIN/ZEFRIN Chorus/Presets/Pack"); }

    void SetUp() override
    {
        // Pack presets get their categories only from the scan; user presets are destroyed and
        // re-created by every save and delete while the scan still holds them in its list.
        for (int i = 0; i < packPresetCount; ++i)
            writeFile(packFolder().getChildFile("Pack " + juce::String(i) + ".chprs"), presetDocument({categoryOf(i)}));
        for (int i = 0; i < userPresetCount; ++i)
            writeUserPreset("User " + juce::String(i), {categoryOf(i)});
    }
};

// Run under ThreadSanitizer by tools/run-tests.sh.
TEST_F(PresetManagerThreadsTest, SaveDeleteFilterAndSortWhileTheCategoryScanRuns)
{
    auto& presets = start("", PresetSource::sharedPackFolder);

    // The processor marks changes from the audio thread while the message thread works.
    std::atomic<bool> stopProcessor{false};
    std::thread processor([&] {
        while (!stopProcessor)
        {
            presets.presetModified = true;
            std::this_thread::yield();
        }
    });

    // At least a fixed number of rounds, and on until the scan is done: the outcome never depends
    // on how fast either side runs.
    constexpr int leastRounds = 6;
    int rounds = 0;
    while (rounds < leastRounds || !presets.hasCategoryScanFinished())
    {
        const auto name = "Stress " + juce::String(rounds % 4);
        ASSERT_TRUE(presets.savePreset(name, {"pad"}));
        ASSERT_TRUE(presets.selectPresetByName(name, true));

        presets.selectedCategories = {"pad", "cat1"};
        for (const auto* preset : presets.getFilteredPresets())
            ASSERT_FALSE(preset->categories.empty()) << preset->name;
        presets.selectedCategories.clear();

        if (rounds % 3 == 2)
        {
            ASSERT_TRUE(presets.deletePreset(find(PresetText::toPresetName(name), PresetKind::user)));
        }

        presets.applyFavourites("");
        find("PACK 1", PresetKind::pack)->setFavourite(true);
        find("USER 2", PresetKind::user)->setFavourite(true);
        presets.saveFavourites();
        presets.presetListNeedsSort = true;
        presets.sortPresetListIfNeeded();
        presets.applyScannedCategories();
        ++rounds;
    }
    stopProcessor = true;
    processor.join();
    presets.applyScannedCategories();

    for (int i = 0; i < packPresetCount; ++i)
    {
        const auto* preset = find("PACK " + juce::String(i), PresetKind::pack);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->categories, Strings{categoryOf(i)}) << preset->name;
    }
    for (int i = 0; i < userPresetCount; ++i)
    {
        const auto* preset = find("USER " + juce::String(i), PresetKind::user);
        ASSERT_NE(preset, nullptr);
        EXPECT_EQ(preset->categories, Strings{categoryOf(i)}) << preset->name;
    }
    EXPECT_EQ(delegate.favourites, "PACK/PACK 1\nUSER/USER 2\n");
}
} // namespace
