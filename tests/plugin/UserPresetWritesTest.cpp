#include "FavouritesTestSupport.h"
#include "presets/PresetFolders.h"
#include "support/FileSystemStandIn.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using favourites_test::find;
using favourites_test::fingerprintOf;

juce::File userFolder()
{
    return PresetFolders().userPresetFolder();
}

juce::File settingsFolder()
{
    return favourites_test::settingsFile().getParentDirectory();
}

void link(const juce::String& target, const juce::File& link)
{
    ASSERT_EQ(::symlink(target.toRawUTF8(), link.getFullPathName().toRawUTF8()), 0) << link.getFullPathName();
}

// The mode the system gives a file made now (the umask applied).
mode_t newFileMode(const juce::File& folder)
{
    const auto probe = folder.getChildFile("probe");
    const auto descriptor = ::open(probe.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    struct stat info {};
    ::fstat(descriptor, &info);
    ::close(descriptor);
    probe.deleteFile();
    return info.st_mode & 07777;
}

juce::String starAndSave(ChorusProcessor& processor, const juce::String& name)
{
    auto* preset = find(processor, name);
    if (preset == nullptr)
        return "no preset " + name;
    preset->setFavourite(!preset->favourite);
    return processor.presetManager->saveFavourites();
}

juce::String favouritesOfANewInstance()
{
    ChorusProcessor processor;
    processor.timerCallback();
    return favourites_test::favouritesOf(processor);
}

// Instances share the user folder and the settings file of the test program's home, both
// emptied before and after each test.
class UserPresetWritesTest : public testing::Test
{
protected:
    UserPresetWritesTest() { empty(); }
    ~UserPresetWritesTest() override { empty(); }

    static void empty()
    {
        settingsFolder().deleteRecursively();
        settingsFolder().deleteFile();
        settingsFolder().createDirectory();
        userFolder().deleteRecursively();
        userFolder().createDirectory();
    }

    TemporaryFolder elsewhere{"zefrin-elsewhere"};
};

// Another instance saved a preset of the name after this one read its list: this instance's
// save neither replaces it unasked nor takes its star; the list then shows it, and a save under
// its name now asked for is an overwrite the user chose.
TEST_F(UserPresetWritesTest, APresetAnotherInstanceSavedMeanwhileIsNotReplacedUnaskedAndKeepsItsStar)
{
    ChorusProcessor mine;
    ChorusProcessor other;
    mine.timerCallback();
    other.timerCallback();
    ASSERT_TRUE(other.presetManager->savePreset("Lead", {"warm"}));
    ASSERT_EQ(starAndSave(other, "LEAD"), "");
    const auto file = userFolder().getChildFile("Lead.chprs");
    const auto othersPreset = fingerprintOf(file);

    const auto saved = mine.presetManager->savePreset("LEAD", {"bright"});
    EXPECT_EQ(saved.getErrorMessage(), "Preset not saved: a preset \"LEAD\" was saved meanwhile by another instance "
                                       "or program; it is now in the list and was not replaced.");
    EXPECT_EQ(fingerprintOf(file), othersPreset);
    EXPECT_EQ(favouritesOfANewInstance(), "LEAD ");
    ASSERT_NE(find(mine, "LEAD"), nullptr);
    EXPECT_TRUE(find(mine, "LEAD")->favourite);

    ASSERT_TRUE(mine.presetManager->savePreset("Lead", {"bright"}));
    EXPECT_TRUE(file.loadFileAsString().contains("<string>bright</string>"));
    EXPECT_EQ(favouritesOfANewInstance(), "LEAD ");
}

// A link's target is resolved as the system resolves it when it reads the preset: "sub/.."
// through a linked folder is not the user folder. A link the system cannot follow is refused
// with its true reason, and so is a name the file system does not take; nothing changes then.
TEST_F(UserPresetWritesTest, ASaveWritesTheFileAReadOpensOrSaysTrulyWhyNot)
{
    ChorusProcessor processor;
    ASSERT_TRUE(processor.presetManager->savePreset("Y", {"own"}));
    const auto usersOwn = userFolder().getChildFile("Y.chprs");
    const auto linkedFolder = elsewhere.get().getChildFile("a");
    ASSERT_TRUE(linkedFolder.getChildFile("b").createDirectory());
    const auto linkedPreset = linkedFolder.getChildFile("Y.chprs");
    ASSERT_TRUE(usersOwn.copyFileTo(linkedPreset));
    link(linkedFolder.getChildFile("b").getFullPathName(), userFolder().getChildFile("sub"));
    link("sub/../Y.chprs", userFolder().getChildFile("Dots.chprs"));
    processor.presetManager->rescanUserPresets();
    ASSERT_NE(find(processor, "DOTS"), nullptr);
    const auto ownBefore = fingerprintOf(usersOwn);

    ASSERT_TRUE(processor.presetManager->savePreset("Dots", {"linked"}));
    EXPECT_TRUE(linkedPreset.loadFileAsString().contains("<string>linked</string>"));
    EXPECT_EQ(fingerprintOf(usersOwn), ownBefore);
    EXPECT_TRUE(userFolder().getChildFile("Dots.chprs").isSymbolicLink());

    struct Case
    {
        const char* name;
        const char* linkedTo; // nullptr: no link, the file system refuses the name
        const char* reason;
    };
    const Case cases[] = {
        {"Folder", "sub", "the preset file is a link to a folder."},
        {"Loop", "Loop.chprs", "the preset file is a loop of links."},
        {"Lost", "gone/../Y.chprs", "the preset file is a link into a missing folder."},
        {"Colon: no", nullptr, "the preset file has a name its file system does not allow."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.linkedTo != nullptr)
            link(c.linkedTo, userFolder().getChildFile(juce::String(c.name) + ".chprs"));
        const auto names = namesIn(userFolder());
        const auto saved = [&] {
            if (c.linkedTo != nullptr)
                return processor.presetManager->savePreset(c.name, {});
            const FileSystemStandIn fat(FileSystemStandIn::Refuses::newNames, EPERM);
            return processor.presetManager->savePreset(c.name, {});
        }();
        EXPECT_EQ(saved.getErrorMessage(), "Preset not saved: " + juce::String(c.reason));
        EXPECT_EQ(namesIn(userFolder()), names);
        EXPECT_EQ(fingerprintOf(usersOwn), ownBefore);
    }
}

// On a file system that keeps no modes a save over a preset and every star work; a mode that is
// already right asks nothing of the file system, and any other failure still refuses the save.
TEST_F(UserPresetWritesTest, SavesAndStarsNeedNoModesWhereTheFileSystemKeepsNone)
{
    ChorusProcessor processor;
    processor.timerCallback();
    ASSERT_TRUE(processor.presetManager->savePreset("Kept", {"first"}));
    const auto file = userFolder().getChildFile("Kept.chprs");
    const auto ownMode = newFileMode(userFolder());

    struct Case
    {
        int error;
        mode_t mode;
        bool saved;
    };
    const Case cases[] = {
        {ENOSYS, ownMode, true}, {ENOSYS, 0600, true},   {EPERM, 0600, true},
        {EOPNOTSUPP, 0600, true}, {EIO, ownMode, true}, {EIO, 0600, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(juce::String(std::strerror(c.error)) + juce::String::formatted(", mode %o", c.mode));
        ASSERT_EQ(::chmod(file.getFullPathName().toRawUTF8(), c.mode), 0);
        const auto saved = [&] {
            const FileSystemStandIn noModes(FileSystemStandIn::Refuses::modeChanges, c.error);
            return processor.presetManager->savePreset("Kept", {"second"});
        }();
        EXPECT_EQ(saved.wasOk(), c.saved) << saved.getErrorMessage();
        EXPECT_EQ(file.loadFileAsString().contains("<string>second</string>"), c.saved);
        if (!c.saved)
        {
            EXPECT_EQ(saved.getErrorMessage(),
                      "Preset not saved: the preset file could not keep its permissions (input/output error).");
        }
        ASSERT_TRUE(processor.presetManager->savePreset("Kept", {"first"}));
    }

    const FileSystemStandIn fuseFat(FileSystemStandIn::Refuses::modeChanges, ENOSYS);
    for (const auto* name : {"BRIGHT", "SPACEY", "CROWDED"})
        EXPECT_EQ(starAndSave(processor, name), "") << name;
    EXPECT_EQ(favouritesOfANewInstance(), "BRIGHT CROWDED SPACEY ");
}

// Hidden files named as the writer names what it leaves half-way (another program's, the
// user's) stay through saves and stars, beside the presets, beside the settings file and in a
// folder the settings file links to.
TEST_F(UserPresetWritesTest, FilesNamedLikeTheWritersLeftoversStay)
{
    const auto dotfiles = elsewhere.get().getChildFile("dotfiles");
    ASSERT_TRUE(dotfiles.createDirectory());
    const juce::File notMine[] = {
        userFolder().getChildFile(".My notes.chprs~cafebabe"),
        settingsFolder().getChildFile(".Backup.settings~deadbeef"),
        dotfiles.getChildFile(".Old.settings~01234567"),
    };
    for (const auto& file : notMine)
        ASSERT_TRUE(file.replaceWithText("the user's own"));
    link(dotfiles.getChildFile("ZEFRIN Chorus.settings").getFullPathName(), favourites_test::settingsFile());

    ChorusProcessor processor;
    processor.timerCallback();
    ASSERT_TRUE(processor.presetManager->savePreset("My notes", {}));
    ASSERT_TRUE(processor.presetManager->savePreset("My notes", {"warm"}));
    EXPECT_EQ(starAndSave(processor, "BRIGHT"), "");
    EXPECT_EQ(starAndSave(processor, "MY NOTES"), "");

    for (const auto& file : notMine)
        EXPECT_EQ(file.loadFileAsString(), "the user's own") << file.getFullPathName();
    EXPECT_TRUE(dotfiles.getChildFile("ZEFRIN Chorus.settings").existsAsFile());
    EXPECT_EQ(favouritesOfANewInstance(), "BRIGHT MY NOTES ");
}
} // namespace
