#include "processor/UserSettings.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Names that a sync tool or an archive in another encoding may leave in the settings folder,
// beginning as the changes left beside the settings file begin, and cut inside a character where
// the store reads a name's middle and its end: the folder is listed, those files are left alone,
// and the star is stored.
TEST(SettingsFolderNamesTest, NamesCutInsideACharacterAreListedSafelyAndLeftAlone)
{
    const TemporaryFolder folder("zefrin-settings-names");
    const auto settingsFile = folder.get().getChildFile("ZEFRIN").getChildFile("ZEFRIN Chorus.settings");
    ASSERT_TRUE(settingsFile.getParentDirectory().createDirectory());
    const auto prefix = ("." + settingsFile.getFileName() + ".").toStdString();
    const std::vector<std::string> names{
        prefix + "\xc0",
        prefix + "\xf0",
        prefix + "0000000000000001-0000000\xe0",
        prefix + std::string(16, '\xf0') + ".stars",
        prefix + "0000000000000001-0000000\xf0.stars",
        prefix + std::string(200, '\xff') + ".stars",
    };
    const std::filesystem::path settingsFolder = settingsFile.getParentDirectory().getFullPathName().toStdString();
    for (const auto& name : names)
        std::ofstream(settingsFolder / name) << "ZEFRIN favourite changes 1\n+ FACTORY/OTHER\n";

    UserSettings settings(settingsFile);
    const auto stored = settings.storeFavourites(FavouritesText::Edit({}, {{{"FACTORY", "RAINBOW"}, true}}));
    EXPECT_TRUE(stored.stored) << stored.message;
    EXPECT_EQ(stored.favourites, "FACTORY/RAINBOW\n");
    EXPECT_EQ(settings.readFavourites(), "FACTORY/RAINBOW\n");
    for (const auto& name : names)
        EXPECT_TRUE(std::filesystem::is_regular_file(settingsFolder / name));
}
} // namespace
