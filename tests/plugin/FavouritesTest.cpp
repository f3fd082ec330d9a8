#include "FavouritesTestSupport.h"
#include "ProcessorTestSupport.h"
#include "presets/PresetFolders.h"
#include "processor/SettingsFileFormat.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>

// File systems whose locks differ from a local disk's, stood in for in the whole test program;
// a local disk's unless a test chooses another.
namespace lock_stand_in
{
enum class FileSystem
{
    local,
    // Emulates the lock with a lock on the whole file, which it grants only on a file open for
    // writing.
    network,
    withoutLocks
};

std::atomic<FileSystem> fileSystem{FileSystem::local};

class ScopedFileSystem
{
public:
    explicit ScopedFileSystem(FileSystem chosen) { fileSystem = chosen; }
    ~ScopedFileSystem() { fileSystem = FileSystem::local; }
    ScopedFileSystem(const ScopedFileSystem&) = delete;
    ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;
};
} // namespace lock_stand_in

extern "C" int flock(int descriptor, int operation) noexcept
{
    using lock_stand_in::FileSystem;
    switch (lock_stand_in::fileSystem.load())
    {
        case FileSystem::local:
            break;
        case FileSystem::network:
            if ((operation & LOCK_EX) != 0 && (::fcntl(descriptor, F_GETFL) & O_ACCMODE) == O_RDONLY)
            {
                errno = EBADF;
                return -1;
            }
            break;
        case FileSystem::withoutLocks:
            errno = ENOLCK;
            return -1;
    }
    return static_cast<int>(::syscall(SYS_flock, descriptor, operation));
}

namespace
{
using namespace favourites_test;
using namespace processor_test;


juce::File settingsFolder()
{
    return settingsFile().getParentDirectory();
}


juce::MemoryBlock bytesOf(const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData(bytes);
    return bytes;
}

// A settings file as the plug-in writes it, holding these values.
void writeSettings(const SettingsFileFormat::Values& values)
{
    const auto bytes = SettingsFileFormat::write(values);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_TRUE(settingsFile().replaceWithData(bytes->getData(), bytes->getSize()));
}

// 400 user presets' favourite lines, made from the seed.
juce::String manyUserFavourites(juce::int64 seed)
{
    juce::Random random(seed);
    juce::String favourites;
    for (int i = 0; i < 400; ++i)
        favourites << "USER/" << juce::String::toHexString(random.nextInt64()) << "\n";
    return favourites;
}

// Instances share the favourites through the settings file in the test program's own home.
class FavouritesTest : public testing::Test
{
protected:
    FavouritesTest() { removeEverything(); }
    ~FavouritesTest() override { removeEverything(); }

    static void removeEverything()
    {
        ::chmod(settingsFolder().getFullPathName().toRawUTF8(), 0755);
        if (settingsFolder().isDirectory())
            settingsFolder().deleteRecursively();
        else
            settingsFolder().deleteFile();
        settingsFolder().createDirectory();
        PresetFolders().userPresetFolder().deleteRecursively();
    }



    // Of a new instance, once its list was first sorted (which reads the favourites again).
    static juce::String favouritesOfANewInstance()
    {
        ChorusProcessor processor;
        processor.timerCallback();
        return favouritesOf(processor);
    }

    // A starred user preset of that name, and the stars of the factory presets given.
    static void starUserPresetAnd(ChorusProcessor& processor, const juce::String& name,
                                  const std::vector<juce::String>& factoryNames)
    {
        processor.timerCallback();
        ASSERT_TRUE(processor.presetManager->savePreset(name, {}));
        for (const auto& starred : factoryNames)
            ASSERT_EQ(toggleStar(processor, starred), "") << starred;
        ASSERT_EQ(toggleStar(processor, name), "");
    }

    // The changes that wait beside the settings file for its lock.
    static int waitingEditFiles()
    {
        return settingsFolder().getNumberOfChildFiles(juce::File::findFiles, "*.stars");
    }

    // Lets the held lock go and waits until each instance heard what became of its waiting stars
    // and no change waits any more.
    static void releaseAndAwaitTheStores(HeldSettingsLock& held, const std::vector<ChorusProcessor*>& instances)
    {
        auto told = std::make_shared<int>(0);
        for (auto* instance : instances)
            instance->favouritesStoredLater = [told, reported = std::make_shared<bool>(false)](const juce::String&) {
                if (!std::exchange(*reported, true))
                    ++*told;
            };
        held.release();
        const auto everyone = static_cast<int>(instances.size());
        EXPECT_TRUE(test_support::pumpUntil([&] { return *told == everyone && waitingEditFiles() == 0; }));
        for (auto* instance : instances)
            instance->favouritesStoredLater = nullptr;
    }

    static juce::File keptAside()
    {
        return settingsFolder().getChildFile(settingsFile().getFileName() + UserSettings::unreadableSuffix);
    }

    // A click on a star, as the editor hands it on; what the user is told.
    static juce::String toggleStar(ChorusProcessor& processor, const juce::String& name)
    {
        auto* preset = find(processor, name);
        if (preset == nullptr)
            return "no preset " + name;
        preset->setFavourite(!preset->favourite);
        return processor.presetManager->saveFavourites();
    }
};

TEST_F(FavouritesTest, StoredOnDestructionAndRestoredByTheNextInstance)
{
    {
        ChorusProcessor first;
        find(first, "BRIGHT")->setFavourite(true);
    }
    EXPECT_TRUE(settingsFile().existsAsFile());

    ChorusProcessor second;
    EXPECT_TRUE(find(second, "BRIGHT")->favourite);
    EXPECT_FALSE(find(second, "RAINBOW")->favourite);
}

TEST_F(FavouritesTest, TimerSortRestoresWhatAnotherInstanceSaved)
{
    ChorusProcessor reader;
    {
        ChorusProcessor writer;
        EXPECT_EQ(toggleStar(writer, "SPACEY"), "");
    }
    EXPECT_FALSE(find(reader, "SPACEY")->favourite);
    reader.timerCallback();
    EXPECT_TRUE(find(reader, "SPACEY")->favourite);
}

TEST_F(FavouritesTest, ShortLivedInstancesKeepTheFavourites)
{
    {
        ChorusProcessor owner;
        EXPECT_EQ(toggleStar(owner, "CROWDED"), "");
    }
    // Hosts make temporary instances to answer queries; each one leaves the favourites alone.
    for (int i = 0; i < 3; ++i)
        ChorusProcessor temporary;
    EXPECT_EQ(favouritesOfANewInstance(), "CROWDED ");
}

// File names may hold a double quote or a line feed: each such preset keeps its own star, and
// so do the favourites written after it.
TEST_F(FavouritesTest, NamesWithAQuoteOrALineFeedKeepTheirStars)
{
    {
        ChorusProcessor saver;
        ASSERT_TRUE(saver.presetManager->savePreset("12\" Vinyl", {}));
        ASSERT_TRUE(saver.presetManager->savePreset("Two", {}));
    }
    const auto folder = PresetFolders().userPresetFolder();
    ASSERT_TRUE(folder.getChildFile("Two.chprs").copyFileTo(folder.getChildFile("Two\nLines.chprs")));
    {
        ChorusProcessor processor;
        processor.timerCallback();
        for (const auto* name : {"BRIGHT", "12\" VINYL", "TWO\nLINES", "SPACEY", "CROWDED"})
            EXPECT_EQ(toggleStar(processor, name), "") << name;
    }
    EXPECT_EQ(favouritesOfANewInstance(), "12\" VINYL BRIGHT CROWDED SPACEY TWO\nLINES ");
}

// Earlier versions wrote a name with a quote as it is; it reads back, and so does every line
// after it.
TEST_F(FavouritesTest, AnEarlierVersionsNameWithAQuoteReadsBack)
{
    {
        ChorusProcessor saver;
        ASSERT_TRUE(saver.presetManager->savePreset("12\" Vinyl", {}));
    }
    writeSettings({{"Favourites", "FACTORY/BRIGHT\nUSER/12\" VINYL\nFACTORY/SPACEY\nFACTORY/CROWDED\n"}});
    EXPECT_EQ(favouritesOfANewInstance(), "12\" VINYL BRIGHT CROWDED SPACEY ");
}

// Two instances (two tracks of one session) each change only the stars they were asked to,
// whichever goes first; a star set in one shows in the other once it reads the file again.
TEST_F(FavouritesTest, TwoInstancesKeepEachOthersStars)
{
    for (const bool firstGoesFirst : {true, false})
    {
        SCOPED_TRACE(firstGoesFirst ? "first, then second" : "second, then first");
        removeEverything();
        ChorusProcessor first;
        ChorusProcessor second;
        first.timerCallback();
        second.timerCallback();
        auto& one = firstGoesFirst ? first : second;
        auto& other = firstGoesFirst ? second : first;

        EXPECT_EQ(toggleStar(one, "BRIGHT"), "");
        EXPECT_EQ(toggleStar(other, "SPACEY"), "");
        EXPECT_EQ(favouritesOf(other), "BRIGHT SPACEY ");
        EXPECT_EQ(toggleStar(one, "CROWDED"), "");
        EXPECT_EQ(favouritesOf(one), "BRIGHT CROWDED SPACEY ");
        EXPECT_EQ(toggleStar(other, "BRIGHT"), "");
        EXPECT_EQ(favouritesOfANewInstance(), "CROWDED SPACEY ");
    }
}

// A write that fails (a full disk, a quota, here a limit on the file's size) replaces nothing:
// the star goes back, the user is told, and every favourite stays.
TEST_F(FavouritesTest, AWriteThatFailsReplacesNothing)
{
    const auto favourites = manyUserFavourites(3);
    writeSettings({{"Favourites", favourites}});
    ASSERT_GT(settingsFile().getSize(), 512);
    const auto before = fingerprintOf(settingsFile());

    ChorusProcessor processor;
    processor.timerCallback();
    {
        const test_support::FileSizeLimit limit(512);
        const auto told = toggleStar(processor, "BRIGHT");
        EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
        EXPECT_TRUE(told.contains("could not be written")) << told;
    }
    EXPECT_FALSE(find(processor, "BRIGHT")->favourite);
    EXPECT_EQ(fingerprintOf(settingsFile()), before);
    EXPECT_EQ(UserSettings().readFavourites(), favourites);
    EXPECT_EQ(namesIn(settingsFolder()), juce::StringArray({".settings.lock", "ZEFRIN Chorus.settings"}));
}

// A settings file the plug-in cannot read is never overwritten. A damaged one is moved aside,
// where the user finds it, and the user is told; one that cannot be read for now stays as it is
// and the star is refused.
TEST_F(FavouritesTest, ASettingsFileThatCannotBeReadIsNeverOverwritten)
{
    const auto good = [] {
        const auto bytes = SettingsFileFormat::write({{"Favourites", "FACTORY/RAINBOW\n"}, {"Window", "left"}});
        return bytes.value_or(juce::MemoryBlock());
    }();
    // The framework's compressed layout around the given content.
    const auto packed = [](const juce::MemoryBlock& content) {
        juce::MemoryOutputStream file;
        file.write("CPRP", 4);
        {
            juce::GZIPCompressorOutputStream packer(file, 9);
            packer.write(content.getData(), content.getSize());
        }
        return file.getMemoryBlock();
    };
    const auto content = [](int count, const std::string& window) {
        juce::MemoryOutputStream stream;
        stream.writeInt(count);
        stream.write("Favourites\0FACTORY/RAINBOW\n\0Window\0", 35);
        stream.write(window.data(), window.size());
        stream.writeByte(0);
        return stream.getMemoryBlock();
    };
    struct Case
    {
        const char* name;
        juce::MemoryBlock bytes;
        mode_t mode;
        mode_t folderMode;
        bool movedAside;
    };
    const Case cases[] = {
        {"a bad byte in another key's value", packed(content(2, "le\xff" "ft")), 0644, 0755, true},
        {"a count off by one", packed(content(3, "left")), 0644, 0755, true},
        {"a truncated stream", {good.getData(), good.getSize() - 6}, 0644, 0755, true},
        {"a file nobody may read", good, 0, 0755, false},
        // No new file could take its place: it is not moved either.
        {"a damaged file in a write-protected folder", packed(content(3, "left")), 0644, 0555, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        ASSERT_TRUE(settingsFile().replaceWithData(c.bytes.getData(), c.bytes.getSize()));
        ASSERT_EQ(::chmod(settingsFile().getFullPathName().toRawUTF8(), c.mode), 0);
        ASSERT_EQ(::chmod(settingsFolder().getFullPathName().toRawUTF8(), c.folderMode), 0);
        const auto before = fingerprintOf(settingsFile());

        ChorusProcessor processor;
        processor.timerCallback();
        EXPECT_EQ(favouritesOf(processor), "");
        const auto told = toggleStar(processor, "BRIGHT");
        ::chmod(settingsFolder().getFullPathName().toRawUTF8(), 0755);
        const auto aside = settingsFolder().getChildFile(settingsFile().getFileName() + UserSettings::unreadableSuffix);
        if (c.movedAside)
        {
            EXPECT_TRUE(told.contains("~/.config/ZEFRIN/ZEFRIN Chorus.settings.unreadable")) << told;
            EXPECT_EQ(bytesOf(aside), c.bytes);
            EXPECT_TRUE(find(processor, "BRIGHT")->favourite);
            EXPECT_EQ(favouritesOfANewInstance(), "BRIGHT ");
        }
        else
        {
            EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
            EXPECT_TRUE(told.contains("cannot be read")) << told;
            EXPECT_FALSE(find(processor, "BRIGHT")->favourite);
            EXPECT_EQ(fingerprintOf(settingsFile()), before);
            EXPECT_FALSE(aside.exists());
        }
    }
}

// Where the star cannot be saved at all, the user is told and the star does not show.
TEST_F(FavouritesTest, AStarThatCannotBeSavedIsSaidAndNotShown)
{
    struct Case
    {
        const char* name;
        void (*spoil)();
        const char* reason;
    };
    const Case cases[] = {
        // Read-only by its mode, which counts for the superuser too.
        {"a write-protected settings folder",
         [] { ::chmod(settingsFolder().getFullPathName().toRawUTF8(), 0555); }, "write-protected folder"},
        {"a file where the settings folder goes",
         [] {
             settingsFolder().deleteRecursively();
             settingsFolder().replaceWithText("in the way");
         },
         "cannot be made"},
        {"a write-protected settings file",
         [] {
             writeSettings({{"Favourites", "FACTORY/RAINBOW\n"}});
             ::chmod(settingsFile().getFullPathName().toRawUTF8(), 0444);
         },
         "is write-protected"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        c.spoil();
        const auto before = fingerprintOf(settingsFile());
        {
            ChorusProcessor processor;
            processor.timerCallback();
            const auto told = toggleStar(processor, "BRIGHT");
            EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
            EXPECT_TRUE(told.contains(c.reason)) << told;
            EXPECT_FALSE(find(processor, "BRIGHT")->favourite);
        }
        EXPECT_EQ(fingerprintOf(settingsFile()), before);
        EXPECT_FALSE(favouritesOfANewInstance().contains("BRIGHT"));
    }
}

// A settings file that is a link (into a dotfiles or sync folder) stays a link, and the file it
// names takes the star; a file keeps its mode.
TEST_F(FavouritesTest, ALinkedSettingsFileStaysLinkedAndKeepsItsMode)
{
    const TemporaryFolder dotfiles("zefrin-dotfiles");
    const auto target = dotfiles.get().getChildFile("zefrin.settings");
    ASSERT_TRUE(settingsFolder().createDirectory());
    ASSERT_EQ(::symlink(target.getFullPathName().toRawUTF8(), settingsFile().getFullPathName().toRawUTF8()), 0);
    {
        ChorusProcessor processor;
        EXPECT_EQ(toggleStar(processor, "BRIGHT"), "");
    }
    ASSERT_EQ(::chmod(target.getFullPathName().toRawUTF8(), 0600), 0);
    {
        ChorusProcessor processor;
        processor.timerCallback();
        EXPECT_EQ(toggleStar(processor, "SPACEY"), "");
    }
    struct stat info {};
    ASSERT_EQ(::lstat(settingsFile().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    ASSERT_EQ(::stat(target.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(UserSettings(target).readFavourites(), "FACTORY/BRIGHT\nFACTORY/SPACEY\n");
    EXPECT_EQ(favouritesOfANewInstance(), "BRIGHT SPACEY ");
}

// A starred preset deleted while its star cannot be removed: the delete is done, the user is
// told that the star stays in the settings file, and a preset saved later under that name does
// not inherit it once the settings file can be written again.
TEST_F(FavouritesTest, ADeletedStarThatCannotBeRemovedIsSaidAndLandsOnNoNewPreset)
{
    struct Case
    {
        const char* name;
        void (*spoil)();
        void (*mend)();
        const char* reason;
    };
    const Case cases[] = {
        {"a write-protected settings folder",
         [] { ::chmod(settingsFolder().getFullPathName().toRawUTF8(), 0555); },
         [] { ::chmod(settingsFolder().getFullPathName().toRawUTF8(), 0755); }, "write-protected folder"},
        {"a write-protected settings file",
         [] { ::chmod(settingsFile().getFullPathName().toRawUTF8(), 0444); },
         [] { ::chmod(settingsFile().getFullPathName().toRawUTF8(), 0644); }, "is write-protected"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        {
            ChorusProcessor processor;
            starUserPresetAnd(processor, "MINE", {"BRIGHT"});
            ASSERT_EQ(favouritesOf(processor), "BRIGHT MINE ");
            c.spoil();
            ASSERT_TRUE(processor.presetManager->deletePreset(find(processor, "MINE")));
            const auto& told = processor.presetManager->getFavouritesNotice();
            EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
            EXPECT_TRUE(told.contains(c.reason)) << told;
            EXPECT_EQ(find(processor, "MINE"), nullptr);
            c.mend();

            ASSERT_TRUE(processor.presetManager->savePreset("Mine", {}));
            EXPECT_EQ(processor.presetManager->getFavouritesNotice(), "");
            EXPECT_EQ(favouritesOf(processor), "BRIGHT ");
        }
        EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\n");
        EXPECT_EQ(favouritesOfANewInstance(), "BRIGHT ");
    }
}

// Overwriting a starred preset keeps its star: only a new preset drops a stale one.
TEST_F(FavouritesTest, OverwritingAStarredPresetKeepsItsStar)
{
    {
        ChorusProcessor processor;
        starUserPresetAnd(processor, "MINE", {});
        ASSERT_TRUE(processor.presetManager->savePreset("MINE", {"warm"}));
        EXPECT_EQ(favouritesOf(processor), "MINE ");
    }
    EXPECT_EQ(favouritesOfANewInstance(), "MINE ");
}

// The settings file turns bad while an instance runs: the next change, whichever path makes it,
// starts the new file from the stars the instance holds, keeps the bad file aside and says so.
TEST_F(FavouritesTest, ASettingsFileDamagedWhileOpenKeepsTheStarsShown)
{
    struct Case
    {
        const char* name;
        // What the user is told.
        juce::String (*change)(ChorusProcessor&);
        const char* favourites;
    };
    const Case cases[] = {
        {"a star", [](ChorusProcessor& processor) { return toggleStar(processor, "CROWDED"); },
         "BRIGHT CROWDED MINE SPACEY "},
        {"an unstar", [](ChorusProcessor& processor) { return toggleStar(processor, "BRIGHT"); }, "MINE SPACEY "},
        {"a delete",
         [](ChorusProcessor& processor) {
             auto& presets = *processor.presetManager;
             return presets.deletePreset(find(processor, "MINE")).wasOk() ? presets.getFavouritesNotice()
                                                                          : juce::String("not deleted");
         },
         "BRIGHT SPACEY "},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        ChorusProcessor processor;
        starUserPresetAnd(processor, "MINE", {"BRIGHT", "SPACEY"});
        ASSERT_TRUE(settingsFile().replaceWithText("damaged while the editor was open"));
        const auto damaged = bytesOf(settingsFile());

        const auto told = c.change(processor);
        EXPECT_TRUE(told.contains("It is kept as ~/.config/ZEFRIN/ZEFRIN Chorus.settings.unreadable;")) << told;
        EXPECT_TRUE(told.endsWith("kept in a new one from now on.")) << "[" << told << "]";
        EXPECT_EQ(bytesOf(keptAside()), damaged);
        EXPECT_EQ(favouritesOf(processor), c.favourites);
        EXPECT_EQ(favouritesOfANewInstance(), c.favourites);
    }
}

// On a full disk no new settings file can be written: the damaged one stays where it is, nothing
// is kept aside, and the user reads only that the star was not saved.
TEST_F(FavouritesTest, ADamagedSettingsFileStaysWhenNoNewOneCanBeWritten)
{
    const auto favourites = manyUserFavourites(5);
    writeSettings({{"Favourites", favourites}});

    ChorusProcessor processor;
    processor.timerCallback();
    ASSERT_TRUE(settingsFile().replaceWithText("damaged"));
    const auto before = fingerprintOf(settingsFile());
    {
        const test_support::FileSizeLimit limit(512);
        const auto told = toggleStar(processor, "BRIGHT");
        EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
        EXPECT_FALSE(told.contains("new one")) << told;
        EXPECT_FALSE(told.contains("kept as")) << told;
    }
    EXPECT_FALSE(find(processor, "BRIGHT")->favourite);
    EXPECT_EQ(fingerprintOf(settingsFile()), before);
    EXPECT_FALSE(keptAside().exists());
    EXPECT_EQ(namesIn(settingsFolder()), juce::StringArray({".settings.lock", "ZEFRIN Chorus.settings"}));
}

using FavouritesThreadTest = FavouritesTest;

// While another instance holds the settings folder's lock, star clicks return at once (here: while
// the test still holds it), show as made, survive a re-read of the favourites, and are stored, in
// order, once the lock is free; so is the unstar of a preset deleted meanwhile.
TEST_F(FavouritesThreadTest, StarsClickedWhileTheSettingsFolderIsBusyAreStoredOnceItIsFree)
{
    ChorusProcessor processor;
    starUserPresetAnd(processor, "MINE", {"RAINBOW"});
    const auto before = fingerprintOf(settingsFile());
    HeldSettingsLock heldByAnother;
    EXPECT_EQ(toggleStar(processor, "BRIGHT"), "");
    EXPECT_EQ(toggleStar(processor, "SPACEY"), "");
    EXPECT_EQ(toggleStar(processor, "RAINBOW"), "");
    ASSERT_TRUE(processor.presetManager->deletePreset(find(processor, "MINE")));
    EXPECT_EQ(processor.presetManager->getFavouritesNotice(), "");
    // The browser shown again reads the favourites from the file.
    processor.restoreFavourites();
    EXPECT_EQ(favouritesOf(processor), "BRIGHT SPACEY ");
    EXPECT_EQ(fingerprintOf(settingsFile()), before);

    juce::String toldLater = "nothing yet";
    processor.favouritesStoredLater = [&toldLater](const juce::String& message) { toldLater = message; };
    heldByAnother.release();
    ASSERT_TRUE(test_support::pumpUntil([&] { return toldLater != "nothing yet"; }));
    EXPECT_EQ(toldLater, "");
    EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\nFACTORY/SPACEY\n");
    EXPECT_EQ(favouritesOf(processor), "BRIGHT SPACEY ");
}

// An instance that goes away while its star waits stops its waiting thread first, and no call
// back reaches it afterwards.
TEST_F(FavouritesThreadTest, AnInstanceGoingAwayWhileItsStarWaitsEndsCleanly)
{
    bool toldAfterwards = false;
    {
        HeldSettingsLock heldByAnother;
        auto processor = std::make_unique<ChorusProcessor>();
        processor->timerCallback();
        EXPECT_EQ(toggleStar(*processor, "BRIGHT"), "");
        processor->favouritesStoredLater = [&toldAfterwards](const juce::String&) { toldAfterwards = true; };
        processor.reset();
    }
    ASSERT_TRUE(test_support::flushPostedMessages());
    EXPECT_FALSE(toldAfterwards);
}

// A re-read of the user presets (the browser shown again, a Save As, a delete) while the settings
// file cannot be read keeps the stars the instance knows: the next star then keeps them too.
TEST_F(FavouritesTest, AReReadOfTheUserPresetsKeepsTheStarsOfADamagedSettingsFile)
{
    struct Case
    {
        const char* name;
        bool (*reRead)(PresetManager&);
    };
    const Case cases[] = {
        {"the browser shown again",
         [](PresetManager& presets) {
             presets.rescanUserPresets();
             return true;
         }},
        {"a save under a new name", [](PresetManager& presets) { return presets.savePreset("New", {}).wasOk(); }},
        {"a delete of another preset",
         [](PresetManager& presets) {
             for (auto* preset : presets.getPresets())
                 if (preset->name == "OTHER")
                     return presets.deletePreset(preset).wasOk();
             return false;
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        ChorusProcessor processor;
        starUserPresetAnd(processor, "MINE", {"BRIGHT"});
        ASSERT_TRUE(processor.presetManager->savePreset("Yours", {}));
        ASSERT_TRUE(processor.presetManager->savePreset("Other", {}));
        ASSERT_EQ(toggleStar(processor, "YOURS"), "");
        ASSERT_TRUE(settingsFile().replaceWithText("damaged while the editor was open"));

        ASSERT_TRUE(c.reRead(*processor.presetManager));
        EXPECT_EQ(favouritesOf(processor), "BRIGHT MINE YOURS ");
        const auto told = toggleStar(processor, "CROWDED");
        EXPECT_TRUE(told.contains("It is kept as ~/.config/ZEFRIN/ZEFRIN Chorus.settings.unreadable;")) << told;
        EXPECT_EQ(favouritesOf(processor), "BRIGHT CROWDED MINE YOURS ");
        EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\nFACTORY/CROWDED\nUSER/MINE\nUSER/YOURS\n");
    }
}

// A damaged settings file that cannot be given a second name (all the names are taken) keeps
// refusing stars: the user reads which file it is and what to do with it.
TEST_F(FavouritesTest, ADamagedSettingsFileWithoutASecondNameSaysWhatToDo)
{
    ASSERT_TRUE(settingsFile().replaceWithText("damaged"));
    for (int number = 1; number < 1000; ++number)
        ASSERT_TRUE(settingsFolder()
                        .getChildFile(settingsFile().getFileName() + UserSettings::unreadableSuffix
                                      + (number > 1 ? "-" + juce::String(number) : juce::String()))
                        .replaceWithText("kept aside earlier"));
    const auto before = fingerprintOf(settingsFile());

    ChorusProcessor processor;
    processor.timerCallback();
    const auto told = toggleStar(processor, "BRIGHT");
    EXPECT_TRUE(told.startsWith("Favourite not saved: the settings file ~/.config/ZEFRIN/ZEFRIN Chorus.settings"
                                " cannot be read"))
        << told;
    EXPECT_TRUE(told.contains("Move it out of ~/.config/ZEFRIN and a new one is started.")) << told;
    EXPECT_FALSE(find(processor, "BRIGHT")->favourite);
    EXPECT_EQ(fingerprintOf(settingsFile()), before);
}

// Stars changed while another program (or an earlier version of the plug-in) holds the settings
// lock, in an instance the host then closes: the close does not wait for the lock, the stars show
// in the next instance meanwhile, and the next store of any instance keeps them.
TEST_F(FavouritesTest, StarsWaitingWhenTheHostClosesThePlugInAreKept)
{
    for (const auto through : {HeldSettingsLock::Through::lockFile, HeldSettingsLock::Through::folder})
    {
        SCOPED_TRACE(through == HeldSettingsLock::Through::lockFile ? "the lock file" : "the folder");
        removeEverything();
        {
            ChorusProcessor earlier;
            ASSERT_EQ(toggleStar(earlier, "RAINBOW"), "");
        }
        HeldSettingsLock heldByAnother(through);
        {
            ChorusProcessor closing;
            closing.timerCallback();
            EXPECT_EQ(toggleStar(closing, "BRIGHT"), "");
            EXPECT_EQ(toggleStar(closing, "RAINBOW"), "");
            // Changed, and not handed on before the close.
            find(closing, "SPACEY")->setFavourite(true);
        }
        EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/RAINBOW\n");
        EXPECT_EQ(favouritesOfANewInstance(), "BRIGHT SPACEY ");

        heldByAnother.release();
        {
            ChorusProcessor next;
            next.timerCallback();
            EXPECT_EQ(toggleStar(next, "CROWDED"), "");
        }
        EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\nFACTORY/CROWDED\nFACTORY/SPACEY\n");
        EXPECT_EQ(waitingEditFiles(), 0);
    }
}

// Another process's change left while the clock was an hour ahead (it was stepped back since) is
// later by its stamp than a click made now: the click still shows as made, in the instance that
// made it, and what the store after the wait makes of the two is shown once it is done.
TEST_F(FavouritesThreadTest, AClickShowsAsMadeWhateverTheOtherWaitingChangesStamps)
{
    ChorusProcessor processor;
    ASSERT_EQ(toggleStar(processor, "RAINBOW"), "");
    HeldSettingsLock heldByAnother;
    const auto anHourAhead = static_cast<std::uint64_t>(juce::Time::currentTimeMillis() + 3600 * 1000) * 1000000u;
    ASSERT_TRUE(settingsFile()
                    .getSiblingFile("." + settingsFile().getFileName() + "."
                                    + juce::String::toHexString(static_cast<juce::int64>(anHourAhead)).paddedLeft('0', 16)
                                    + "-00000001.stars")
                    .replaceWithText("ZEFRIN favourite changes 1\n- FACTORY/BRIGHT\n+ FACTORY/CROWDED\n", false, false, "\n"));
    EXPECT_EQ(toggleStar(processor, "BRIGHT"), "");
    EXPECT_EQ(toggleStar(processor, "SPACEY"), "");
    EXPECT_EQ(favouritesOf(processor), "BRIGHT RAINBOW SPACEY ");

    releaseAndAwaitTheStores(heldByAnother, {&processor});
    // Across processes the stamps decide.
    EXPECT_EQ(favouritesOf(processor), "CROWDED RAINBOW SPACEY ");
}

// The store made once the lock is free runs on the waiter's thread: what it has to say (here: a
// hostile file beside the settings file, larger than a click leaves, was skipped) reaches the
// instance whose star waited, once, and the star is kept.
TEST_F(FavouritesThreadTest, WhatTheStoreAfterTheWaitSaysReachesTheInstance)
{
    ChorusProcessor processor;
    processor.timerCallback();
    HeldSettingsLock heldByAnother;
    juce::MemoryOutputStream hostile;
    hostile << "ZEFRIN favourite changes 1\n";
    while (hostile.getDataSize() < 1000 * 1000)
        hostile << "+ USER/" << juce::String::repeatedString("X", 100) << juce::String(static_cast<int>(hostile.getDataSize())) << "\n";
    ASSERT_TRUE(settingsFile()
                    .getSiblingFile("." + settingsFile().getFileName() + ".0000000000000001-00000000.stars")
                    .replaceWithText(hostile.toString(), false, false, "\n"));
    EXPECT_EQ(toggleStar(processor, "BRIGHT"), "");

    std::vector<juce::String> toldLater;
    processor.favouritesStoredLater = [&toldLater](const juce::String& message) { toldLater.push_back(message); };
    heldByAnother.release();
    // The result is handed on before the applied files are removed: wait for both.
    ASSERT_TRUE(test_support::pumpUntil([&] { return !toldLater.empty() && waitingEditFiles() == 0; }));
    EXPECT_EQ(toldLater.front(),
              "A star change left beside the settings file was skipped as larger than a click leaves.");
    EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\n");
    EXPECT_EQ(toggleStar(processor, "SPACEY"), "");
    EXPECT_EQ(favouritesOf(processor), "BRIGHT SPACEY ");
}

// The store after a wait hands its result to the message thread, which may be busy meanwhile: a
// click stored at once in between showed a later state of the settings file, and the late result
// never shows it undone.
TEST_F(FavouritesThreadTest, ALateResultOfTheStoreAfterAWaitNeverUndoesALaterClick)
{
    ChorusProcessor processor;
    processor.timerCallback();
    HeldSettingsLock heldByAnother;
    EXPECT_EQ(toggleStar(processor, "BRIGHT"), "");
    heldByAnother.release();
    // The waiter's store holds the lock until it has removed the files it applied.
    while (waitingEditFiles() != 0 || SettingsFolderLock(settingsFolder()).getState() != SettingsFolderLock::State::held)
        std::this_thread::yield();
    EXPECT_EQ(toggleStar(processor, "SPACEY"), "");
    ASSERT_TRUE(test_support::flushPostedMessages());
    EXPECT_EQ(favouritesOf(processor), "BRIGHT SPACEY ");
    EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\nFACTORY/SPACEY\n");
}

// Two instances (two tracks) whose stars wait for a third program's lock: the favourites end as
// the last click on each preset says, whichever instance stores first.
TEST_F(FavouritesThreadTest, StarsOfTwoWaitingInstancesEndAsTheLastClickSays)
{
    struct Case
    {
        const char* name;
        // Which instance clicks which star, in order.
        std::vector<std::pair<int, const char*>> clicks;
        const char* favourites;
    };
    const Case cases[] = {
        {"one unstars, the other unstars and stars again", {{0, "BRIGHT"}, {1, "BRIGHT"}, {1, "BRIGHT"}},
         "FACTORY/BRIGHT\n"},
        {"one unstars and stars again, the other unstars", {{1, "BRIGHT"}, {1, "BRIGHT"}, {0, "BRIGHT"}}, ""},
        {"one stars, the other stars and unstars", {{0, "SPACEY"}, {1, "SPACEY"}, {1, "SPACEY"}},
         "FACTORY/BRIGHT\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        ChorusProcessor first;
        ChorusProcessor second;
        ASSERT_EQ(toggleStar(first, "BRIGHT"), "");
        second.timerCallback();
        ChorusProcessor* instances[] = {&first, &second};

        HeldSettingsLock heldByAnother;
        for (const auto& [instance, name] : c.clicks)
            EXPECT_EQ(toggleStar(*instances[instance], name), "");
        releaseAndAwaitTheStores(heldByAnother, {&first, &second});
        EXPECT_EQ(UserSettings().readFavourites(), c.favourites);
    }
}

// A preset deleted while its star waits for the settings lock, starred here or in another
// instance: the star goes with it, and a preset of that name made later is no favourite.
TEST_F(FavouritesThreadTest, ADeletedPresetsWaitingStarGoesWithIt)
{
    for (const bool starredElsewhere : {false, true})
    {
        SCOPED_TRACE(starredElsewhere ? "starred in another instance" : "starred here");
        removeEverything();
        ChorusProcessor deleting;
        ChorusProcessor other;
        ASSERT_TRUE(deleting.presetManager->savePreset("Gone", {}));
        deleting.timerCallback();
        other.timerCallback();
        other.presetManager->rescanUserPresets();

        HeldSettingsLock heldByAnother;
        EXPECT_EQ(toggleStar(starredElsewhere ? other : deleting, "GONE"), "");
        // The browser shown again reads the favourites.
        deleting.restoreFavourites();
        ASSERT_TRUE(deleting.presetManager->deletePreset(find(deleting, "GONE")));
        EXPECT_EQ(deleting.presetManager->getFavouritesNotice(), "");
        std::vector<ChorusProcessor*> waiting{&deleting};
        if (starredElsewhere)
            waiting.push_back(&other);
        releaseAndAwaitTheStores(heldByAnother, waiting);
        EXPECT_EQ(UserSettings().readFavourites(), "");

        ASSERT_TRUE(other.presetManager->savePreset("Gone", {}));
        EXPECT_EQ(favouritesOfANewInstance(), "");
    }
}

// The settings lock on a network file system, which grants locks only on files open for writing,
// and on one that keeps no locks at all, which is said as such.
TEST_F(FavouritesTest, TheSettingsLockIsTakenWhereTheFileSystemAllowsAndSaidWhereNot)
{
    using lock_stand_in::FileSystem;
    struct Case
    {
        const char* name;
        FileSystem fileSystem;
        const char* told;
        const char* favourites;
    };
    const Case cases[] = {
        {"a network file system", FileSystem::network, "", "BRIGHT "},
        {"a file system without locks", FileSystem::withoutLocks,
         "Favourite not saved: the settings folder ~/.config/ZEFRIN is on a file system that keeps no file locks.",
         ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeEverything();
        {
            const lock_stand_in::ScopedFileSystem fileSystem(c.fileSystem);
            ChorusProcessor processor;
            processor.timerCallback();
            EXPECT_EQ(toggleStar(processor, "BRIGHT"), c.told);
            EXPECT_EQ(favouritesOf(processor), c.favourites);
        }
        EXPECT_EQ(favouritesOfANewInstance(), c.favourites);
    }
}
} // namespace
