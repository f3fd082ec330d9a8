#include "processor/SettingsFileFormat.h"
#include "processor/SettingsFolderLock.h"
#include "processor/SettingsLockWaiter.h"
#include "processor/UserSettings.h"
#include "support/ChildRole.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"
#include "support/RandomNames.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <tuple>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

// Removals of the changes left beside a settings file, as a store on a thread of the framework
// makes them: while armed, they are counted, and the first lasts until its thread is asked to
// stop, as a removal from a slow network folder may.
namespace removal_stand_in
{
std::atomic<bool> armed{false};
std::atomic<int> removals{0};
juce::WaitableEvent firstRemovalStarted;

class Armed
{
public:
    Armed()
    {
        removals = 0;
        firstRemovalStarted.reset();
        armed = true;
    }
    ~Armed() { armed = false; }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;
};
} // namespace removal_stand_in

extern "C" int unlink(const char* path) noexcept
{
    using namespace removal_stand_in;
    auto* thread = juce::Thread::getCurrentThread();
    if (armed && thread != nullptr && std::string_view(path).ends_with(".stars") && removals++ == 0)
    {
        firstRemovalStarted.signal();
        // Asking a thread to stop also wakes its wait.
        while (!thread->threadShouldExit())
            thread->wait(-1);
    }
    return static_cast<int>(::syscall(SYS_unlink, path));
}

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

// Stars a preset in the settings file given (FACTORY/RAINBOW unless a preset and "-" for an
// unstar follow) where the mode bits count as they do for an ordinary user: it keeps root's
// account, if it runs as root, but gives up root's power to read and write past the bits.
// Writes the message the user would read.
const test_support::ChildRole starsUnderTheModeBits("star under the mode bits", [](const auto& arguments) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct capabilities[2]{};
    if (::syscall(SYS_capget, &header, capabilities) != 0)
        return 2;
    capabilities[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    if (::syscall(SYS_capset, &header, capabilities) != 0)
        return 2;
    const juce::File file(juce::String(arguments.at(0)));
    const auto preset = arguments.size() > 1 ? juce::String(arguments[1]) : juce::String("RAINBOW");
    const bool on = arguments.size() < 3 || arguments[2] != "-";
    std::fputs(UserSettings(file).storeFavourites(star("FACTORY", preset, on)).message.toRawUTF8(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 3;
});

// What starsUnderTheModeBits told; "child failed" when it could not play its role.
juce::String starUnderTheModeBits(const juce::File& file, const char* preset = "RAINBOW", bool on = true)
{
    const auto child = starsUnderTheModeBits.run({file.getFullPathName().toStdString(), preset, on ? "+" : "-"});
    if (child.exitStatus != 0)
        return "child failed";
    return juce::String::fromUTF8(child.output.data(), static_cast<int>(child.output.size()));
}

// A settings folder its owner may write but not list cannot be locked: the user reads that, not
// that another program keeps it busy.
TEST_F(UserSettingsTest, AFolderThatCannotBeListedIsSaidAsSuch)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    const auto path = settingsFolder.getFullPathName().toRawUTF8();
    ASSERT_EQ(::chmod(path, 0300), 0);
    const auto told = starUnderTheModeBits(file());
    ::chmod(path, 0755);
    EXPECT_TRUE(told.startsWith("Favourite not saved: the settings folder ")) << told;
    EXPECT_TRUE(told.contains(" cannot be opened (permission denied).")) << told;
    EXPECT_FALSE(file().exists());
}

// The changes waiting beside the settings file, by name.
juce::StringArray editFilesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& name : namesIn(folder))
        if (name.endsWith(".stars"))
            names.add(name);
    return names;
}

// A file of the writer's name, stamped the given nanoseconds after the epoch.
juce::File editFileStamped(const juce::File& settingsFile, std::uint64_t stamp, const juce::String& text)
{
    const auto name = "." + settingsFile.getFileName() + "."
                      + juce::String::toHexString(static_cast<juce::int64>(stamp)).paddedLeft('0', 16) + "-0000abcd.stars";
    const auto file = settingsFile.getSiblingFile(name);
    EXPECT_TRUE(file.replaceWithText(text, false, false, "\n"));
    return file;
}

// Leaves the edits beside the settings file, as clicks do while another program holds its lock;
// whether each was answered as waiting.
bool leftWhileAnotherHoldsTheLock(UserSettings& settings, const std::vector<FavouritesText::Edit>& edits)
{
    const SettingsFolderLock heldByAnother(settings.getFile().getParentDirectory());
    return std::all_of(edits.begin(), edits.end(), [&settings](const FavouritesText::Edit& edit) {
        return settings.storeFavourites(edit, UserSettings::LockWait::leaveEditFile).waiting;
    });
}

std::uint64_t nanosecondsSinceEpoch(juce::int64 offsetSeconds)
{
    return static_cast<std::uint64_t>(juce::Time::currentTimeMillis() + offsetSeconds * 1000) * 1000000u;
}

// A store killed after writing the settings file and before removing the changes it applied
// leaves them beside it: no later store applies them again over the change that store made.
TEST_F(UserSettingsTest, AStoreKilledBeforeItsCleanUpNeverReplaysItsChanges)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    ASSERT_TRUE(leftWhileAnotherHoldsTheLock(settings, {star("FACTORY", "BRIGHT")}));
    std::vector<std::pair<juce::File, juce::String>> leftBehind;
    for (const auto& name : editFilesIn(settingsFolder))
        leftBehind.emplace_back(settingsFolder.getChildFile(name), settingsFolder.getChildFile(name).loadFileAsString());
    ASSERT_EQ(leftBehind.size(), 1u);
    // The unstar clicked once the lock was free goes with the waiting star; the crash leaves the
    // star's file.
    ASSERT_EQ(settings.storeFavourites(star("FACTORY", "BRIGHT", false)).favourites, "");
    for (const auto& [left, text] : leftBehind)
        ASSERT_TRUE(left.replaceWithText(text, false, false, "\n"));

    EXPECT_EQ(settings.loadFavouritesWithWaitingChanges(), "");
    const auto next = settings.storeFavourites(star("FACTORY", "SPACEY"));
    EXPECT_EQ(next.favourites, "FACTORY/SPACEY\n");
    EXPECT_EQ(next.message, "");
    EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
    EXPECT_EQ(settings.storeFavourites(star("FACTORY", "CROWDED")).favourites, "FACTORY/SPACEY\nFACTORY/CROWDED\n");
}

// A change that cannot be removed after it was taken on (a read-only settings folder whose file
// is a link to a writable one) is applied once, or skipped once, and the user is told once,
// whichever instance stores next: an unstar made since is never undone. Only a change that was
// applied is said to be in the favourites.
TEST_F(UserSettingsTest, AChangeThatCannotBeRemovedIsTakenOnOnceAndToldOnce)
{
    struct Case
    {
        const char* name;
        juce::String left;
        const char* told;
    };
    const Case cases[] = {
        {"applied", "ZEFRIN favourite changes 1\n+ FACTORY/BRIGHT\n",
         " cannot be removed; they are in your favourites and are never applied again."},
        {"larger than a click leaves",
         "ZEFRIN favourite changes 1\n" + juce::String::repeatedString("+ FACTORY/BRIGHT\n", 5000),
         " cannot be removed; they are never applied again."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.get().deleteRecursively();
        const auto settingsFolder = file().getParentDirectory();
        const auto elsewhere = folder.get().getChildFile("elsewhere");
        ASSERT_TRUE(settingsFolder.createDirectory());
        ASSERT_TRUE(elsewhere.createDirectory());
        const auto target = elsewhere.getChildFile("ZEFRIN Chorus.settings");
        ASSERT_TRUE(UserSettings(target).storeFavourites(star("FACTORY", "RAINBOW")).stored);
        ASSERT_EQ(::symlink(target.getFullPathName().toRawUTF8(), file().getFullPathName().toRawUTF8()), 0);
        editFileStamped(file(), nanosecondsSinceEpoch(0), c.left);
        const auto path = settingsFolder.getFullPathName().toRawUTF8();
        ASSERT_EQ(::chmod(path, 0555), 0);

        const auto first = starUnderTheModeBits(file(), "SPACEY");
        const auto unstar = starUnderTheModeBits(file(), "BRIGHT", false);
        const auto later = starUnderTheModeBits(file(), "CROWDED");
        const auto left = editFilesIn(settingsFolder);
        ::chmod(path, 0755);
        EXPECT_TRUE(first.contains("The star changes kept in ~/")
                    || first.contains("The star changes kept in " + settingsFolder.getFullPathName()))
            << first;
        EXPECT_TRUE(first.endsWith(c.told)) << first;
        EXPECT_EQ(unstar, "");
        EXPECT_EQ(later, "");
        EXPECT_EQ(left.size(), 1);
        EXPECT_EQ(UserSettings(target).readFavourites(), "FACTORY/RAINBOW\nFACTORY/SPACEY\nFACTORY/CROWDED\n");
    }
}

// An earlier version, which knows nothing of the changes left beside the file, writes the
// favourites (as it always did: only its key changed, every other value kept) after a change was
// left: its later change stands, and the user is told that the older one was not applied.
TEST_F(UserSettingsTest, AnEarlierVersionsLaterWriteIsNotUndoneByAnOlderChange)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    ASSERT_TRUE(UserSettings(file()).storeFavourites(star("FACTORY", "RAINBOW")).stored);
    // A star left ten seconds ago, while the lock was busy.
    editFileStamped(file(), nanosecondsSinceEpoch(-10), "ZEFRIN favourite changes 1\n+ FACTORY/BRIGHT\n");
    {
        // Since, the earlier version starred and unstarred BRIGHT, and starred CROWDED.
        juce::MemoryBlock bytes;
        ASSERT_TRUE(file().loadFileAsData(bytes));
        auto values = SettingsFileFormat::read({bytes.begin(), bytes.end()});
        ASSERT_TRUE(values.has_value());
        for (auto& [key, value] : *values)
            if (key == UserSettings::favouritesKey)
                value = "FACTORY/RAINBOW\nFACTORY/CROWDED\n";
        const auto written = SettingsFileFormat::write(*values);
        ASSERT_TRUE(written.has_value());
        ASSERT_TRUE(file().replaceWithData(written->getData(), written->getSize()));
    }
    EXPECT_EQ(UserSettings(file()).loadFavouritesWithWaitingChanges(), "FACTORY/RAINBOW\nFACTORY/CROWDED\n");
    const auto stored = UserSettings(file()).storeFavourites(star("FACTORY", "SPACEY"));
    EXPECT_EQ(stored.favourites, "FACTORY/RAINBOW\nFACTORY/CROWDED\nFACTORY/SPACEY\n");
    EXPECT_EQ(stored.message, "A star change left beside the settings file was not applied: the favourites were changed since"
                              " by a program that keeps no record of such changes.");
    EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
    // A change left after the earlier version's write is applied as usual.
    UserSettings afterThatWrite(file());
    ASSERT_TRUE(leftWhileAnotherHoldsTheLock(afterThatWrite, {star("FACTORY", "BRIGHT")}));
    EXPECT_EQ(UserSettings(file()).storeFavourites(star("FACTORY", "RAINBOW", false)).favourites,
              "FACTORY/CROWDED\nFACTORY/SPACEY\nFACTORY/BRIGHT\n");
}

// Changes left beside the file beyond what one store of the writer makes, or more than the
// settings file can hold together, are skipped (what fits is applied) and said once: they never
// keep a later star from being stored.
TEST_F(UserSettingsTest, ChangesBeyondWhatTheFileCanHoldAreSkippedAndSaidOnce)
{
    struct Case
    {
        const char* name;
        int files;
        int bytesEach;
        const char* told;
    };
    const Case cases[] = {
        {"two files of just under 1 MiB", 2, (1 << 20) - 100,
         "2 star changes left beside the settings file were skipped as larger than a click leaves."},
        {"forty files of 60 KiB", 40, 60 * 1024, "were skipped: there is more than the settings file can hold."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.get().deleteRecursively();
        const auto settingsFolder = file().getParentDirectory();
        ASSERT_TRUE(settingsFolder.createDirectory());
        juce::Random random(45);
        for (int i = 0; i < c.files; ++i)
        {
            juce::MemoryOutputStream text;
            text << "ZEFRIN favourite changes 1\n";
            while (static_cast<int>(text.getDataSize()) < c.bytesEach - 200)
                text << "+ USER/" << juce::String::repeatedString(juce::String::toHexString(random.nextInt64()), 8) << "\n";
            editFileStamped(file(), nanosecondsSinceEpoch(-100) + static_cast<std::uint64_t>(i), text.toString());
        }
        UserSettings settings(file());
        const auto stored = settings.storeFavourites(star("FACTORY", "RAINBOW"));
        EXPECT_TRUE(stored.stored) << stored.message;
        EXPECT_TRUE(stored.message.endsWith(c.told)) << stored.message;
        EXPECT_TRUE(stored.favourites.endsWith("FACTORY/RAINBOW\n"));
        EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
        const auto next = settings.storeFavourites(star("FACTORY", "SPACEY"));
        EXPECT_TRUE(next.stored) << next.message;
        EXPECT_EQ(next.message, "");
    }
}

// What one click leaves is always read back by the store: a batch larger than a file may hold
// is left in several, in its order.
TEST_F(UserSettingsTest, ALargeBatchIsLeftInFilesTheStoreReads)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    std::vector<FavouritesText::Change> changes;
    for (int i = 0; i < 2000; ++i)
        changes.push_back({{"USER", "PRESET WITH A LONG NAME NUMBER " + juce::String(i)}, i % 3 != 0});
    changes.push_back({{"USER", "PRESET WITH A LONG NAME NUMBER 3"}, true});
    UserSettings settings(file());
    ASSERT_TRUE(leftWhileAnotherHoldsTheLock(settings, {FavouritesText::Edit({}, changes)}));
    EXPECT_GT(editFilesIn(settingsFolder).size(), 1);
    const auto stored = settings.storeFavourites(FavouritesText::Edit({}, {}));
    EXPECT_EQ(stored.message, "");
    EXPECT_EQ(stored.favourites, FavouritesText::Edit({}, changes).applyTo({}));
}

// A batch left in several files appears whole or not at all: when a later file cannot be written
// (a full disk), the click is said not to be saved, and none of it is ever applied.
TEST_F(UserSettingsTest, ABatchLeftInSeveralFilesIsLeftWholeOrNotAtAll)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    ASSERT_TRUE(settings.storeFavourites(star("FACTORY", "RAINBOW")).stored);
    // About 60 KB in the first file; a long name that does not fit beside it starts the second,
    // which is filled to almost 64 KiB.
    std::vector<FavouritesText::Change> changes;
    for (const auto& [count, letter, length] : {std::tuple{600, "A", 90}, std::tuple{1, "B", 6000}, std::tuple{600, "C", 90}})
        for (int i = 0; i < count; ++i)
            changes.push_back({{"USER", juce::String::repeatedString(letter, length) + juce::String(i)}, true});
    {
        const test_support::FileSizeLimit fullAfterTheFirstFile(63000);
        const SettingsFolderLock heldByAnother(settingsFolder);
        const auto left = settings.storeFavourites(FavouritesText::Edit({}, changes), UserSettings::LockWait::leaveEditFile);
        EXPECT_FALSE(left.stored);
        EXPECT_TRUE(left.message.startsWith("Favourite not saved: ")) << left.message;
    }
    EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
    EXPECT_EQ(settings.storeFavourites(FavouritesText::Edit({}, {})).favourites, "FACTORY/RAINBOW\n");
}

// What a file left beside the settings file holds is read once per process, and read anew when
// the file was replaced under its name, also in place, where it keeps its inode (as a file made
// again at once often gets the old one back).
TEST_F(UserSettingsTest, AChangeFileReplacedUnderItsNameIsReadAnew)
{
    struct Case
    {
        const char* name;
        const char* replacement;
        // Seconds added to the replacement's modification time.
        int laterBy;
        const char* favourites;
    };
    const Case cases[] = {
        {"of another size", "ZEFRIN favourite changes 1\n+ FACTORY/SPACEY\n+ FACTORY/CROWDED\n", 0,
         "FACTORY/SPACEY\nFACTORY/CROWDED\n"},
        {"of the same size, modified later", "ZEFRIN favourite changes 1\n+ FACTORY/SPACEY\n", 1, "FACTORY/SPACEY\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.get().deleteRecursively();
        ASSERT_TRUE(file().getParentDirectory().createDirectory());
        const auto left = editFileStamped(file(), nanosecondsSinceEpoch(0), "ZEFRIN favourite changes 1\n+ FACTORY/BRIGHT\n");
        UserSettings settings(file());
        ASSERT_EQ(settings.loadFavouritesWithWaitingChanges(), "FACTORY/BRIGHT\n");
        const auto path = left.getFullPathName().toStdString();
        struct stat before {}, after {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.replacement;
        const timespec times[] = {{0, UTIME_OMIT}, {before.st_mtim.tv_sec + c.laterBy, before.st_mtim.tv_nsec}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        ASSERT_EQ(::stat(path.c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino);

        EXPECT_EQ(settings.loadFavouritesWithWaitingChanges(), c.favourites);
        EXPECT_EQ(settings.storeFavourites(FavouritesText::Edit({}, {})).favourites, c.favourites);
    }
}

// A click stores on the message thread: with more changes waiting than it may store there, even
// with the lock free, it only leaves its own and is answered as waiting, so the lock waiter
// stores them all off that thread.
TEST_F(UserSettingsTest, AClickBesideManyWaitingChangesLeavesTheStoreToTheWaiter)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    std::vector<FavouritesText::Edit> clicks;
    for (std::size_t i = 0; i <= UserSettings::largestStoreOfAClick; ++i)
        clicks.push_back(star("USER", "PRESET " + juce::String(static_cast<int>(i))));
    ASSERT_TRUE(leftWhileAnotherHoldsTheLock(settings, clicks));
    const auto waitingBefore = editFilesIn(settingsFolder).size();

    const auto click = settings.storeFavourites(star("FACTORY", "RAINBOW"), UserSettings::LockWait::leaveEditFile);
    EXPECT_TRUE(click.stored && click.waiting) << click.message;
    EXPECT_TRUE(click.favourites.contains("FACTORY/RAINBOW\n"));
    EXPECT_EQ(editFilesIn(settingsFolder).size(), waitingBefore + 1);
    EXPECT_EQ(settings.readFavourites(), "");

    const auto byTheWaiter = settings.storeFavourites(FavouritesText::Edit({}, {}), UserSettings::LockWait::none);
    EXPECT_TRUE(byTheWaiter.favourites.contains("FACTORY/RAINBOW\n"));
    EXPECT_TRUE(byTheWaiter.favourites.contains("USER/PRESET 0\n"));
    EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
}

// The result of a store is handed on as soon as the settings file holds it, before the files it
// applied are removed; what the removal adds comes alone.
TEST_F(UserSettingsTest, AStoreHandsItsResultOnBeforeItRemovesWhatItApplied)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    ASSERT_TRUE(leftWhileAnotherHoldsTheLock(settings, {star("FACTORY", "BRIGHT")}));
    std::optional<FavouritesStoring> handedOn;
    std::optional<juce::String> heldWhenHandedOn;
    int waitingWhenHandedOn = -1;
    const auto whenWritten = [&](const FavouritesStoring& storing) {
        handedOn = storing;
        heldWhenHandedOn = settings.loadFavourites();
        waitingWhenHandedOn = editFilesIn(settingsFolder).size();
    };
    const auto rest = settings.storeFavourites(star("FACTORY", "RAINBOW"), UserSettings::LockWait::none, {whenWritten, {}});

    ASSERT_TRUE(handedOn.has_value());
    EXPECT_TRUE(handedOn->stored);
    EXPECT_EQ(handedOn->favourites, "FACTORY/BRIGHT\nFACTORY/RAINBOW\n");
    EXPECT_EQ(heldWhenHandedOn, handedOn->favourites);
    EXPECT_EQ(waitingWhenHandedOn, 1);
    EXPECT_FALSE(rest.stored);
    EXPECT_EQ(rest.message, "");
    EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
}

// A lock file that cannot be opened for writing (left by a host run as root, or a folder or a
// link of its name) no longer refuses every star: the folder is locked as earlier versions lock
// it. Where not even that can be locked, the user reads which file to remove.
TEST_F(UserSettingsTest, ALockFileThatCannotBeOpenedLeavesTheFolderLocked)
{
    struct Case
    {
        const char* name;
        void (*make)(const juce::File& lockFile);
        mode_t folderMode;
        const char* told;
    };
    const Case cases[] = {
        {"a file nobody may write", [](const juce::File& lock) {
             ASSERT_TRUE(lock.replaceWithText(""));
             ASSERT_EQ(::chmod(lock.getFullPathName().toRawUTF8(), 0444), 0);
         }, 0755, ""},
        {"a folder", [](const juce::File& lock) { ASSERT_TRUE(lock.createDirectory()); }, 0755, ""},
        {"a link", [](const juce::File& lock) {
             ASSERT_EQ(::symlink("/dev/null", lock.getFullPathName().toRawUTF8()), 0);
         }, 0755, ""},
        {"a folder, in a settings folder that cannot be listed", [](const juce::File& lock) { ASSERT_TRUE(lock.createDirectory()); },
         0300, "Favourite not saved: the settings folder "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        folder.get().deleteRecursively();
        const auto settingsFolder = file().getParentDirectory();
        ASSERT_TRUE(settingsFolder.createDirectory());
        c.make(settingsFolder.getChildFile(SettingsFolderLock::lockFileName));
        const auto path = settingsFolder.getFullPathName().toRawUTF8();
        ASSERT_EQ(::chmod(path, c.folderMode), 0);
        const auto told = starUnderTheModeBits(file());
        ::chmod(path, 0755);
        EXPECT_TRUE(told.startsWith(c.told)) << told;
        if (c.folderMode == 0755)
        {
            EXPECT_EQ(told, "");
            EXPECT_EQ(UserSettings(file()).readFavourites(), "FACTORY/RAINBOW\n");
            // And another holding the folder keeps it busy meanwhile.
            const int held = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
            EXPECT_TRUE(UserSettings(file()).storeFavourites(star("FACTORY", "SPACEY"), UserSettings::LockWait::none).waiting);
            ::close(held);
        }
        else
        {
            EXPECT_TRUE(told.contains(" cannot be locked, as its lock file .settings.lock cannot be opened (")) << told;
            EXPECT_TRUE(told.endsWith("): remove that file.")) << told;
        }
    }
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
// Each store takes on a bounded batch of the changes left beside the file, its record included:
// a pile whose record would not fit beside the favourites (here 2,100 waiting clicks beside
// favourites that fill most of the file; tens of thousands beside a few do the same) is stored
// by the lock waiter a batch at a time, and a click made meanwhile is kept after them all.
TEST_F(UserSettingsThreadTest, APileOfWaitingChangesIsStoredABatchAtATimeAndALaterClickIsKept)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    // A million bytes of favourites, in a thousand lines.
    std::vector<FavouritesText::Change> starred;
    for (int i = 0; i < 1000; ++i)
        starred.push_back({{"USER", juce::String(i).paddedLeft('0', 994)}, true});
    UserSettings settings(file());
    ASSERT_TRUE(settings.storeFavourites(FavouritesText::Edit({}, starred)).stored);
    // The left clicks unstar presets that are no favourites, and the last stars one.
    constexpr int waiting = 2100;
    for (int i = 0; i < waiting; ++i)
        editFileStamped(file(), nanosecondsSinceEpoch(-100) + static_cast<std::uint64_t>(i),
                        juce::String("ZEFRIN favourite changes 1\n") + (i + 1 < waiting ? "- USER/OTHER " : "+ USER/LAST ")
                            + juce::String(i) + "\n");
    // A store with the lock free takes on the first batch, and leaves the click after the rest,
    // shown as made.
    const auto click = settings.storeFavourites(star("FACTORY", "RAINBOW"));
    ASSERT_TRUE(click.stored && click.waiting) << click.message;
    EXPECT_TRUE(click.favourites.endsWith("FACTORY/RAINBOW\n"));
    EXPECT_EQ(click.message, "");

    std::vector<FavouritesStoring> told;
    {
        SettingsLockWaiter waiter(settings, [&told](const FavouritesStoring& storing) { told.push_back(storing); });
        waiter.startWaiting(FavouritesText::Edit({}, {}));
        const auto lastTold = [&told] { return told.empty() ? FavouritesStoring() : told.back(); };
        ASSERT_TRUE(test_support::pumpUntil([&] {
            return (!lastTold().stored && lastTold().message.isNotEmpty())
                   || (lastTold().favourites.endsWith("FACTORY/RAINBOW\n") && editFilesIn(settingsFolder).isEmpty());
        }));
    }
    ASSERT_FALSE(told.empty());
    for (const auto& storing : told)
        EXPECT_EQ(storing.message, "");
    EXPECT_TRUE(told.back().stored);
    EXPECT_EQ(told.back().favourites, FavouritesText::Edit({}, starred).applyTo({}) + "USER/LAST "
                                          + juce::String(waiting - 1) + "\nFACTORY/RAINBOW\n");
    EXPECT_EQ(settings.readFavourites(), told.back().favourites);
}

// However small the changes left beside the file and few the favourites, one store takes on no
// more than a batch of them, the oldest, and leaves the rest beside the file for the next: the
// lock waiter stores them, each once and in the order they were made.
TEST_F(UserSettingsThreadTest, OneStoreTakesOnABatchOfManySmallWaitingChangesAndTheWaiterStoresTheRest)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    ASSERT_TRUE(settings.storeFavourites(star("FACTORY", "RAINBOW")).stored);
    // A few hundred more than one store takes on.
    constexpr std::size_t pile = 2348;
    constexpr std::size_t batch = UserSettings::largestBatchOfAStore;
    ASSERT_LT(batch, pile) << "one store would take on the whole pile";
    // Every change of the batch stars a preset of its own; beyond it, every other change unstars
    // one the batch starred, so a change lost or stored out of order shows.
    std::vector<FavouritesText::Change> made;
    juce::StringArray leftBeyondTheBatch;
    for (std::size_t i = 0; i < pile; ++i)
    {
        const bool unstars = i >= batch && i % 2 == 1;
        const auto preset = "PRESET " + juce::String(static_cast<int>(unstars ? i - batch : i));
        made.push_back({{"USER", preset}, !unstars});
        const auto text = juce::String("ZEFRIN favourite changes 1\n") + (unstars ? "- " : "+ ") + "USER/" + preset + "\n";
        const auto left = editFileStamped(file(), nanosecondsSinceEpoch(-100) + i, text);
        if (i >= batch)
            leftBeyondTheBatch.add(left.getFileName());
    }
    const auto favouritesAfter = [&made](std::size_t count) {
        return FavouritesText::Edit({}, {made.begin(), made.begin() + static_cast<std::ptrdiff_t>(count)})
            .applyTo("FACTORY/RAINBOW\n");
    };
    const auto afterAll = favouritesAfter(made.size());

    const auto first = settings.storeFavourites(FavouritesText::Edit({}, {}));
    EXPECT_TRUE(first.stored) << first.message;
    EXPECT_EQ(first.message, "");
    EXPECT_TRUE(first.moreWaiting);
    // Compared whole, as thousands of lines, without printing them.
    EXPECT_TRUE(first.favourites == favouritesAfter(batch));
    const auto leftAfterTheFirst = editFilesIn(settingsFolder);
    EXPECT_EQ(leftAfterTheFirst.size(), leftBeyondTheBatch.size());
    EXPECT_TRUE(leftAfterTheFirst == leftBeyondTheBatch);

    std::vector<FavouritesStoring> told;
    {
        SettingsLockWaiter waiter(settings, [&told](const FavouritesStoring& storing) { told.push_back(storing); });
        waiter.startWaiting(FavouritesText::Edit({}, {}));
        ASSERT_TRUE(test_support::pumpUntil([&] {
            return !told.empty()
                   && (told.back().message.isNotEmpty()
                       || (told.back().favourites == afterAll && editFilesIn(settingsFolder).isEmpty()));
        }));
    }
    for (const auto& storing : told)
        EXPECT_EQ(storing.message, "");
    EXPECT_TRUE(settings.readFavourites() == afterAll);
}

// A store asked to stop (the instance is closed) ends between two removals of the files it
// applied, however many are left: its record says they were applied, so the next store removes
// them and applies none of them again.
TEST_F(UserSettingsThreadTest, AStoreAskedToStopEndsBetweenTwoRemovalsAndNothingIsAppliedTwice)
{
    const auto settingsFolder = file().getParentDirectory();
    ASSERT_TRUE(settingsFolder.createDirectory());
    UserSettings settings(file());
    std::vector<FavouritesText::Edit> clicks;
    juce::String favourites;
    for (int i = 0; i < 20; ++i)
    {
        clicks.push_back(star("USER", "PRESET " + juce::String(i)));
        favourites << (i == 3 ? "" : "USER/PRESET " + juce::String(i) + "\n");
    }
    ASSERT_TRUE(leftWhileAnotherHoldsTheLock(settings, clicks));
    {
        SettingsLockWaiter waiter(settings, {});
        const removal_stand_in::Armed slowRemovals;
        waiter.startWaiting(FavouritesText::Edit({}, {}));
        ASSERT_TRUE(removal_stand_in::firstRemovalStarted.wait(test_support::eventWaitLimitMs));
        // As the instance's close does.
        waiter.stop();
        EXPECT_EQ(removal_stand_in::removals, 1);
    }
    EXPECT_EQ(editFilesIn(settingsFolder).size(), 19);
    const auto next = settings.storeFavourites(star("USER", "PRESET 3", false));
    EXPECT_EQ(next.message, "");
    EXPECT_EQ(next.favourites, favourites);
    EXPECT_EQ(editFilesIn(settingsFolder), juce::StringArray());
}
} // namespace
