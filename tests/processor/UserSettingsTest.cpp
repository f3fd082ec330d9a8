#include "processor/SettingsFolderLock.h"
#include "processor/UserSettings.h"
#include "support/ChildRole.h"
#include "support/RandomNames.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
FavouritesText::Edit star(const juce::String& directory, const juce::String& preset, bool on = true)
{
    return FavouritesText::Edit({}, {{{directory, preset}, on}});
}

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
    const auto stored = settings.storeFavourites(star("FACTORY", "RAINBOW"));
    EXPECT_TRUE(stored.stored);
    EXPECT_EQ(stored.favourites, "FACTORY/RAINBOW\n");
    EXPECT_EQ(stored.message, "");
    ASSERT_TRUE(file().existsAsFile());

    juce::MemoryBlock content;
    ASSERT_TRUE(file().loadFileAsData(content));
    ASSERT_GE(content.getSize(), 4u);
    EXPECT_EQ(juce::String::fromUTF8(static_cast<const char*>(content.getData()), 4), "CPRP");
    EXPECT_FALSE(file().loadFileAsString().contains("RAINBOW"));

    EXPECT_EQ(UserSettings(file()).readFavourites(), "FACTORY/RAINBOW\n");
}

// Each change is made to what the file holds at that moment, whoever wrote it.
TEST_F(UserSettingsTest, EachChangeIsMadeToWhatTheFileHoldsNow)
{
    UserSettings first(file());
    UserSettings second(file());
    ASSERT_TRUE(first.storeFavourites(star("FACTORY", "BRIGHT")).stored);
    const auto stored = second.storeFavourites(star("FACTORY", "SPACEY"));
    EXPECT_EQ(stored.favourites, "FACTORY/BRIGHT\nFACTORY/SPACEY\n");
    ASSERT_TRUE(first.storeFavourites(star("FACTORY", "BRIGHT", false)).stored);
    EXPECT_EQ(second.readFavourites(), "FACTORY/SPACEY\n");
}

TEST_F(UserSettingsTest, UnreadableFileGivesNoFavourites)
{
    file().getParentDirectory().createDirectory();
    ASSERT_TRUE(file().replaceWithText("not a settings file"));
    EXPECT_FALSE(UserSettings(file()).loadFavourites().has_value());
    EXPECT_EQ(UserSettings(file()).readFavourites(), "");
}

TEST_F(UserSettingsTest, AnUnwritableLocationIsSaid)
{
    // A file in place of the folder: nothing can be written, nothing breaks.
    ASSERT_TRUE(folder.get().getChildFile("ZEFRIN").replaceWithText("blocker"));
    const auto stored = UserSettings(file()).storeFavourites(star("FACTORY", "RAINBOW"));
    EXPECT_FALSE(stored.stored);
    EXPECT_TRUE(stored.message.startsWith("Favourite not saved: ")) << stored.message;
    EXPECT_FALSE(file().existsAsFile());
}
// Changes made while another holds the settings lock are left beside the file, shown by reads
// of the waiting changes, and applied in the order they were made by the next store, which then
// removes their files. Files beside it that this writer did not make (another name, or the name
// without the writer's first line) are neither applied nor removed.
TEST_F(UserSettingsTest, ChangesLeftBesideTheFileAreAppliedInOrderAndOnlyTheirFilesRemoved)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    const std::pair<const char*, const char*> notLeftByTheWriter[] = {
        {".ZEFRIN Chorus.settings.0000000000000001-00000000.stars", "+ FACTORY/OTHER\n"},
        {".ZEFRIN Chorus.settings.000000000000000z-00000000.stars", "ZEFRIN favourite changes 1\n+ FACTORY/OTHER\n"},
        {"My notes.stars", "ZEFRIN favourite changes 1\n+ FACTORY/OTHER\n"},
    };
    for (const auto& [name, text] : notLeftByTheWriter)
        ASSERT_TRUE(settingsFolder.getChildFile(name).replaceWithText(text, false, false, "\n"));
    UserSettings settings(file());
    ASSERT_TRUE(settings.storeFavourites(star("FACTORY", "RAINBOW")).stored);
    {
        const SettingsFolderLock heldByAnother(settingsFolder);
        ASSERT_EQ(heldByAnother.getState(), SettingsFolderLock::State::held);
        for (const auto& edit : {star("FACTORY", "BRIGHT"), star("FACTORY", "RAINBOW", false),
                                 star("FACTORY", "SPACEY"), star("FACTORY", "BRIGHT", false)})
        {
            const auto left = settings.storeFavourites(edit, UserSettings::LockWait::leaveEditFile);
            EXPECT_TRUE(left.stored && left.waiting) << left.message;
        }
        EXPECT_EQ(settings.readFavourites(), "FACTORY/RAINBOW\n");
        EXPECT_EQ(settings.loadFavouritesWithWaitingChanges(), "FACTORY/SPACEY\n");
    }
    const auto stored = UserSettings(file()).storeFavourites(star("FACTORY", "CROWDED"));
    EXPECT_EQ(stored.favourites, "FACTORY/SPACEY\nFACTORY/CROWDED\n");
    EXPECT_EQ(settings.readFavourites(), "FACTORY/SPACEY\nFACTORY/CROWDED\n");
    EXPECT_EQ(namesIn(settingsFolder), juce::StringArray({".ZEFRIN Chorus.settings.0000000000000001-00000000.stars",
                                                  ".ZEFRIN Chorus.settings.000000000000000z-00000000.stars",
                                                  ".settings.lock", "My notes.stars", "ZEFRIN Chorus.settings"}));
    for (const auto& [name, text] : notLeftByTheWriter)
        EXPECT_EQ(settingsFolder.getChildFile(name).loadFileAsString(), juce::String(text));
}

// A file of the writer's name and first line whose bytes are no text (an overlong form, which
// the framework's own check lets through) is neither applied nor removed.
TEST_F(UserSettingsTest, ALeftChangeThatIsNoTextIsNeitherAppliedNorRemoved)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    const auto left = settingsFolder.getChildFile(".ZEFRIN Chorus.settings.0000000000000001-00000000.stars");
    const char bytes[] = "ZEFRIN favourite changes 1\n+ FACTORY/\xC1\x8FTHER\n";
    ASSERT_TRUE(left.replaceWithData(bytes, sizeof(bytes) - 1));
    const auto stored = UserSettings(file()).storeFavourites(star("FACTORY", "RAINBOW"));
    EXPECT_EQ(stored.favourites, "FACTORY/RAINBOW\n");
    EXPECT_EQ(left.getSize(), static_cast<juce::int64>(sizeof(bytes) - 1));
}

// Whatever names and changes are left beside the file come back as they were made: shown by
// reads meanwhile, then stored, in their order.
TEST_F(UserSettingsTest, EveryChangeLeftBesideTheFileComesBackAsItWasMade)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    juce::Random random(41);
    std::vector<FavouritesText::Change> made;
    {
        const SettingsFolderLock heldByAnother(settingsFolder);
        for (int round = 0; round < 40; ++round)
        {
            std::vector<FavouritesText::Change> changes;
            for (int i = 0; i < 5; ++i)
                changes.push_back({{test_support::randomName(random, test_support::awkwardNameCharacters()),
                                    test_support::randomName(random, test_support::awkwardNameCharacters())},
                                   random.nextBool()});
            made.insert(made.end(), changes.begin(), changes.end());
            ASSERT_TRUE(settings.storeFavourites(FavouritesText::Edit({}, changes), UserSettings::LockWait::leaveEditFile)
                            .waiting);
            ASSERT_EQ(settings.loadFavouritesWithWaitingChanges().value_or("none"),
                      FavouritesText::Edit({}, made).applyTo({}));
        }
    }
    ASSERT_TRUE(settings.storeFavourites(FavouritesText::Edit({}, {})).stored);
    EXPECT_EQ(settings.readFavourites(), FavouritesText::Edit({}, made).applyTo({}));
}

// Stars a preset in the settings file given where the mode bits count as they do for an
// ordinary user: it keeps root's account, if it runs as root, but gives up root's power to read
// and write past the bits. Writes the message the user would read.
const test_support::ChildRole starsUnderTheModeBits("star under the mode bits", [](const auto& arguments) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[2]{};
    if (::syscall(SYS_capget, &header, capabilities) != 0)
        return 2;
    capabilities[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &header, capabilities) != 0)
        return 2;
    const juce::File file(juce::String(arguments.at(0)));
    std::fputs(UserSettings(file).storeFavourites(star("FACTORY", "RAINBOW")).message.toRawUTF8(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 3;
});

// A settings folder its owner may write but not list cannot be locked: the user reads that, not
// that another program keeps it busy.
TEST_F(UserSettingsTest, AFolderThatCannotBeListedIsSaidAsSuch)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    const auto path = settingsFolder.getFullPathName().toRawUTF8();
    ASSERT_EQ(::chmod(path, 0300), 0);
    const auto child = starsUnderTheModeBits.run({file().getFullPathName().toStdString()});
    ::chmod(path, 0755);
    ASSERT_EQ(child.exitStatus, 0);
    const auto told = juce::String::fromUTF8(child.output.data(), static_cast<int>(child.output.size()));
    EXPECT_TRUE(told.startsWith("Favourite not saved: the settings folder ")) << told;
    EXPECT_TRUE(told.contains(" cannot be opened (permission denied).")) << told;
    EXPECT_FALSE(file().exists());
}

using UserSettingsThreadTest = UserSettingsTest;

// Instances in other processes change the file between one's read and its write unless they
// take turns: two at once, each with its own stars, lose none of them. Each tries a star again
// for as long as the other holds the lock, as an instance's lock waiter does: a wait bounded in
// time would make the outcome depend on how fast the machine writes.
TEST_F(UserSettingsThreadTest, ChangesMadeAtOnceKeepEveryStar)
{
    constexpr int starsEach = 60;
    // What went wrong, if anything.
    const auto starMany = [this](const juce::String& directory) {
        UserSettings settings(file());
        for (int i = 0; i < starsEach; ++i)
        {
            const auto edit = star(directory, "PRESET " + juce::String(i));
            auto stored = settings.storeFavourites(edit, UserSettings::LockWait::none);
            for (; stored.waiting; stored = settings.storeFavourites(edit, UserSettings::LockWait::none))
                std::this_thread::yield();
            if (!stored.stored)
                return stored.message;
        }
        return juce::String();
    };
    // Neither finds the settings folder: both make it.
    auto other = std::async(std::launch::async, starMany, "THEIRS");
    EXPECT_EQ(starMany("MINE"), "");
    EXPECT_EQ(other.get(), "");

    const FavouritesText::Entries kept(UserSettings(file()).readFavourites());
    EXPECT_EQ(kept.inOrder().size(), static_cast<std::size_t>(2 * starsEach));
}
} // namespace
