#include "FavouritesTestSupport.h"
#include "files/FileReplacer.h"
#include "presets/PresetFolders.h"
#include "processor/UserSettings.h"
#include "support/ChildRole.h"
#include "support/TemporaryFolder.h"
#include "support/UserAttributes.h"

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace user_preset_files_test
{
using favourites_test::find;

juce::File userPresetFolder()
{
    return PresetFolders().userPresetFolder();
}

// The user folder of the test program's home, emptied before and after each test.
class UserPresetFilesTest : public testing::Test
{
protected:
    UserPresetFilesTest() { empty(); }
    ~UserPresetFilesTest() override { empty(); }

    static void empty()
    {
        userPresetFolder().deleteRecursively();
        userPresetFolder().createDirectory();
    }
};

// A preset pack unpacked with its links may hold one to a file of the user's: it is not offered
// as a preset, and a save under its name says why and changes neither the link nor the file.
TEST_F(UserPresetFilesTest, ALinkToAFileThatIsNotAPresetIsNotListedAndNeverWritten)
{
    const TemporaryFolder home("zefrin-users-own");
    const auto ownFile = home.get().getChildFile(".bashrc");
    const juce::String ownText("export EDITOR=vi\n");
    ASSERT_TRUE(ownFile.replaceWithData(ownText.toRawUTF8(), ownText.getNumBytesAsUTF8()));
    const auto link = userPresetFolder().getChildFile("Cool.chprs");
    ASSERT_EQ(::symlink(ownFile.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto before = favourites_test::fingerprintOf(ownFile);

    ChorusProcessor processor;
    EXPECT_EQ(find(processor, "COOL"), nullptr);
    EXPECT_EQ(processor.presetManager->savePreset("Cool", {}).getErrorMessage(),
              "Preset not saved: the preset file is a link to a file that is not a preset.");
    EXPECT_EQ(favourites_test::fingerprintOf(ownFile), before);
    EXPECT_EQ(ownFile.loadFileAsString(), ownText);
    EXPECT_TRUE(link.isSymbolicLink());
    EXPECT_EQ(namesIn(userPresetFolder()), juce::StringArray("Cool.chprs"));
}

constexpr int killedWhileWriting = 42;

// Saves a new preset under a file size limit that the first write of its bytes passes: the
// signal that this raises ends the child there, as a kill would.
const test_support::ChildRole savesUntilKilledWhileWriting("save killed while writing", [](const auto&) {
    // As the plug-in's entry point makes an instance: with the framework's message thread started.
    const juce::ScopedJuceInitialiser_GUI framework;
    ChorusProcessor processor;
    std::signal(SIGXFSZ, [](int) { ::_exit(killedWhileWriting); });
    const rlimit limit{64, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    processor.presetManager->savePreset("Cut Short", {});
    return 0;
});

// Killed in the middle of writing a new preset (here by the signal a write past the file size
// limit raises, at the first write of its bytes): no preset of that name appears, not even an
// empty one, and what the write left goes with the next save where the writer can mark it.
TEST_F(UserPresetFilesTest, ASaveKilledWhileWritingLeavesNoPresetAndItsLeftoverGoesWithTheNextSave)
{
    ASSERT_EQ(savesUntilKilledWhileWriting.run().exitStatus, killedWhileWriting);
    EXPECT_FALSE(userPresetFolder().getChildFile("Cut Short.chprs").exists());
    const auto left = namesIn(userPresetFolder());
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0].startsWith(".Cut Short.chprs~")) << left[0];

    ChorusProcessor processor;
    EXPECT_EQ(find(processor, "CUT SHORT"), nullptr);
    ASSERT_TRUE(processor.presetManager->savePreset("Whole", {}));
    // Where files keep no writer's mark, the leftover is not known as one and stays.
    auto expected = juce::StringArray("Whole.chprs");
    if (!test_support::keepsUserAttributes(userPresetFolder()))
        expected.insert(0, left[0]);
    EXPECT_EQ(namesIn(userPresetFolder()), expected);
    EXPECT_NE(find(processor, "WHOLE"), nullptr);
}

constexpr uid_t otherOwner = 4301, user = 4302;
constexpr gid_t primaryGroup = 4303, supplementaryGroup = 4304, strangersGroup = 4399;
struct PermissionCase
{
    const char* name;
    mode_t mode;
    uid_t owner;
    gid_t group;
    bool writable;
};
// Each in a folder of its own, named by its index.
constexpr PermissionCase permissionCases[] = {
    {"writable through the primary group", 0570, otherOwner, primaryGroup, true},
    {"writable through a supplementary group", 0570, otherOwner, supplementaryGroup, true},
    {"writable but not listable by its owner", 0300, user, strangersGroup, true},
    {"writable by others", 0507, otherOwner, strangersGroup, true},
    {"the owner's bits before the others'", 0577, user, strangersGroup, false},
    {"readable only for its group", 0550, otherOwner, supplementaryGroup, false},
};

// Runs as the user with its groups and judges the cases' folders in the folder given; answers 0,
// or the number of the first case it judged wrongly.
const test_support::ChildRole judgesFoldersAsTheUser("judge folders as another user", [](const auto& arguments) {
    // The test runner's temporary folder may be closed to other users: the child reaches the
    // cases through a descriptor it opens while it is still root, not through the folders above.
    const auto held = ::open(arguments.at(0).c_str(), O_PATH | O_DIRECTORY);
    const gid_t groups[] = {supplementaryGroup};
    if (held < 0 || ::setgroups(1, groups) != 0 || ::setresgid(primaryGroup, primaryGroup, primaryGroup) != 0
        || ::setresuid(user, user, user) != 0 || ::prctl(PR_SET_DUMPABLE, 1) != 0)
        return 100;
    const juce::File reachable("/proc/self/fd/" + juce::String(held));
    for (std::size_t index = 0; index < std::size(permissionCases); ++index)
    {
        const auto& c = permissionCases[index];
        const auto folder = reachable.getChildFile(juce::String(static_cast<int>(index)));
        const auto preset = folder.getChildFile("Saved.chprs");
        const juce::String text("<plist/>");
        const auto made = FileReplacer::create(preset, text.toRawUTF8(), text.getNumBytesAsUTF8());
        const auto replaced = FileReplacer::replace(preset, text.toRawUTF8(), text.getNumBytesAsUTF8());
        const bool judgedRightly = c.writable ? made.wasOk() && replaced.wasOk()
                                              : made.getErrorMessage() == "is in a write-protected folder"
                                                    && FileReplacer::refusalFor(preset) == made.getErrorMessage();
        if (FileReplacer::isWritableFolder(folder) != c.writable || !judgedRightly)
            return static_cast<int>(index) + 1;
    }
    // The settings folder kept writable through a group takes a star.
    const auto stored = UserSettings(reachable.getChildFile("0").getChildFile("ZEFRIN Chorus.settings"))
                            .storeFavourites(FavouritesText::Edit({{"FACTORY", "BRIGHT"}},
                                                                  {{{"FACTORY", "BRIGHT"}, true}}));
    return stored.stored ? 0 : 99;
});

// Write permission is what the system grants the running user through any of its groups, not
// what the owner's bits say; a folder without any write bit stays protected even for root.
TEST(UserFilePermissions, AreJudgedForTheRunningUserAndItsGroups)
{
    const TemporaryFolder root("zefrin-permissions");
    // Root of a user namespace that maps no other user may not give a file away either.
    if (::geteuid() != 0 || ::chown(root.get().getFullPathName().toRawUTF8(), otherOwner, strangersGroup) != 0)
        GTEST_SKIP() << "needs root with the right to give files to other users, to run a copy of the test as "
                        "another user with groups of its choosing";
    if (!juce::File("/proc/self/fd").isDirectory())
        GTEST_SKIP() << "needs /proc, to reach the test's folder from another user through a folder it holds open";
    ASSERT_EQ(::chmod(root.get().getFullPathName().toRawUTF8(), 0755), 0);
    for (std::size_t index = 0; index < std::size(permissionCases); ++index)
    {
        const auto& c = permissionCases[index];
        const auto folder = root.get().getChildFile(juce::String(static_cast<int>(index))).getFullPathName();
        const auto path = folder.toRawUTF8();
        ASSERT_EQ(::mkdir(path, 0700), 0);
        ASSERT_EQ(::chown(path, c.owner, c.group), 0);
        ASSERT_EQ(::chmod(path, c.mode), 0);
    }

    const auto ended = judgesFoldersAsTheUser.run({root.get().getFullPathName().toStdString()}).exitStatus;
    EXPECT_EQ(ended, 0) << (ended >= 1 && ended <= static_cast<int>(std::size(permissionCases))
                                ? permissionCases[ended - 1].name
                                : "the settings file");

    // Root writes wherever the system lets it, except into a folder with no write bit at all.
    const auto unprotected = root.get().getChildFile("root's own");
    ASSERT_TRUE(unprotected.createDirectory());
    ASSERT_EQ(::chmod(unprotected.getFullPathName().toRawUTF8(), 0500), 0);
    EXPECT_FALSE(FileReplacer::isWritableFolder(unprotected));
    ASSERT_EQ(::chmod(unprotected.getFullPathName().toRawUTF8(), 0050 | 0020), 0);
    EXPECT_TRUE(FileReplacer::isWritableFolder(unprotected));
}
} // namespace user_preset_files_test
} // namespace
