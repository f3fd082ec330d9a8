#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace processor_test;

// Instances share the favourites through the settings file in the test program's own home.
class FavouritesTest : public testing::Test
{
protected:
    FavouritesTest() { UserSettings::defaultLocation().deleteFile(); }
    ~FavouritesTest() override { UserSettings::defaultLocation().deleteFile(); }

    static Preset* find(ChorusProcessor& processor, const juce::String& name)
    {
        for (auto* preset : processor.presetManager->getPresets())
            if (preset->name == name)
                return preset;
        return nullptr;
    }
};

TEST_F(FavouritesTest, StoredOnDestructionAndRestoredByTheNextInstance)
{
    {
        ChorusProcessor first;
        find(first, "BRIGHT")->setFavourite(true);
    }
    EXPECT_TRUE(UserSettings::defaultLocation().existsAsFile());

    ChorusProcessor second;
    EXPECT_TRUE(find(second, "BRIGHT")->favourite);
    EXPECT_FALSE(find(second, "RAINBOW")->favourite);
}

TEST_F(FavouritesTest, TimerSortRestoresWhatAnotherInstanceSaved)
{
    ChorusProcessor reader;
    {
        ChorusProcessor writer;
        find(writer, "SPACEY")->setFavourite(true);
        writer.presetManager->saveFavourites();
    }
    EXPECT_FALSE(find(reader, "SPACEY")->favourite);
    reader.timerCallback();
    EXPECT_TRUE(find(reader, "SPACEY")->favourite);
}

TEST_F(FavouritesTest, ShortLivedInstancesKeepTheFavourites)
{
    {
        ChorusProcessor owner;
        find(owner, "CROWDED")->setFavourite(true);
        owner.presetManager->saveFavourites();
    }
    // Hosts make temporary instances to answer queries; each one leaves the favourites alone.
    for (int i = 0; i < 3; ++i)
        ChorusProcessor temporary;
    ChorusProcessor later;
    EXPECT_TRUE(find(later, "CROWDED")->favourite);
}
} // namespace
