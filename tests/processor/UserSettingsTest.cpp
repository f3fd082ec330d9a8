#include "processor/UserSettings.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class UserSettingsTest : public testing::Test
{
protected:
    juce::File file() const
    {
        return folder.get().getChildFile("ZEFRIN").getChildFile("ZEFRIN Chorus.settings");
    }

    TemporaryFolder folder{"zefrin-settings-test"};
};

TEST_F(UserSettingsTest, DefaultLocationIsBelowTheUsersConfigurationFolder)
{
    // The test program points HOME at a folder of its own.
    const juce::File home(juce::String(std::getenv("HOME")));
    EXPECT_EQ(UserSettings::defaultLocation(),
              home.getChildFile(".config").getChildFile("ZEFRIN").getChildFile("ZEFRIN Chorus.settings"));
}

TEST_F(UserSettingsTest, FavouritesAreWrittenAtOnceInTheCompressedBinaryFormat)
{
    UserSettings settings(file());
    settings.storeFavourites("FACTORY/RAINBOW\n");
    ASSERT_TRUE(file().existsAsFile());

    juce::MemoryBlock content;
    ASSERT_TRUE(file().loadFileAsData(content));
    ASSERT_GE(content.getSize(), 4u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(content.getData()), 4), "CPRP");
    EXPECT_FALSE(file().loadFileAsString().contains("RAINBOW"));

    EXPECT_EQ(UserSettings(file()).readFavourites(), "FACTORY/RAINBOW\n");
}

TEST_F(UserSettingsTest, ReadingPicksUpWhatAnotherInstanceWrote)
{
    UserSettings reader(file());
    EXPECT_EQ(reader.readFavourites(), "");
    UserSettings(file()).storeFavourites("USER/MINE\n");
    EXPECT_EQ(reader.readFavourites(), "USER/MINE\n");
    UserSettings(file()).storeFavourites("");
    EXPECT_EQ(reader.readFavourites(), "");
}

TEST_F(UserSettingsTest, UnreadableFileGivesEmptyFavourites)
{
    file().getParentDirectory().createDirectory();
    ASSERT_TRUE(file().replaceWithText("not a settings file"));
    EXPECT_EQ(UserSettings(file()).readFavourites(), "");
}

TEST_F(UserSettingsTest, UnwritableLocationKeepsGoing)
{
    // A file in place of the folder: nothing can be written, nothing breaks.
    ASSERT_TRUE(folder.get().replaceWithText("blocker"));
    UserSettings settings(file());
    settings.storeFavourites("FACTORY/RAINBOW\n");
    EXPECT_FALSE(file().existsAsFile());
}
} // namespace
