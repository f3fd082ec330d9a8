#include "FavouritesTestSupport.h"
#include "ProcessorTestSupport.h"
#include "files/UserFolders.h"
#include "processor/UserSettings.h"
#include "support/ChildRole.h"
#include "support/PathsAboveTheRoot.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace favourites_test;
using namespace processor_test;

// Points HOME at the given bytes for its life.
class HomeAt
{
public:
    explicit HomeAt(const std::string& path) : earlier(std::getenv("HOME")) { setenv("HOME", path.c_str(), 1); }
    ~HomeAt() { setenv("HOME", earlier.c_str(), 1); }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

private:
    const std::string earlier;
};

std::size_t entriesBelow(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::recursive_directory_iterator(folder),
                                                  std::filesystem::recursive_directory_iterator()));
}

// A home folder whose path, or whose folder list, is not UTF-8 (made in a Latin-1 locale, or
// unpacked from an archive in another encoding): an instance is made and plays, and the user's
// settings and presets are refused with the reason, with nothing written below that home.
TEST(UserFoldersTest, AHomeThatIsNotTextLeavesTheAudioAndSaysWhyPresetsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string homeName;
        std::string folderList;
        const char* reason;
    };
    std::string overlongLetters;
    for (int i = 0; i < 16; ++i)
        overlongLetters += "\xc1\x81";
    const std::vector<Case> cases{
        {"a home path with a stray continuation byte", "\x80" "ric's home folder", "", "HOME"},
        {"a home path with a Latin-1 letter", "voil\xe0 a home folder", "", "HOME"},
        // Each overlong "A" is read as one byte, and copied as two.
        {"overlong forms in the folder list", "home",
         "XDG_DOCUMENTS_DIR=\"$HOME/" + overlongLetters + "\"\nXDG_CONFIG_HOME=\"$HOME/" + overlongLetters + "\"\n",
         "user-dirs.dirs"},
    };
    const TemporaryFolder homes("zefrin-homes");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path home = homes.get().getFullPathName().toStdString() + "/" + c.homeName;
        ASSERT_TRUE(std::filesystem::create_directory(home));
        std::size_t made = 0;
        if (!c.folderList.empty())
        {
            std::filesystem::create_directory(home / ".config");
            std::ofstream(home / ".config" / "user-dirs.dirs", std::ios::binary) << c.folderList;
            made = 2;
        }
        const HomeAt homeAt(home.string());

        EXPECT_EQ(UserSettings::defaultLocation(), juce::File());
        auto processor = makePreparedProcessor();
        processor->timerCallback();
        auto* preset = find(*processor, "BRIGHT");
        ASSERT_NE(preset, nullptr);
        preset->setFavourite(true);
        const auto told = processor->presetManager->saveFavourites();
        EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
        EXPECT_TRUE(told.contains(c.reason)) << told;
        const auto saving = processor->presetManager->savePreset("Mine", {});
        EXPECT_TRUE(saving.getErrorMessage().startsWith("Preset not saved: ")) << saving.getErrorMessage();
        EXPECT_TRUE(saving.getErrorMessage().contains(c.reason)) << saving.getErrorMessage();

        auto audio = testSignal(2, 4800);
        render(*processor, audio, 512);
        EXPECT_GT(audio.getMagnitude(0, 4800), 0.01f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 4800; ++i)
                ASSERT_TRUE(std::isfinite(audio.getSample(channel, i)));
        EXPECT_EQ(entriesBelow(home), made);
    }
}

// A HOME that does not start at the root: the user's folders are refused with the reason, and the
// framework, asked for the home folder by any caller in the process, names none rather than
// reading "~" as HOME again or the path from the working folder.
TEST(UserFoldersTest, AHomeThatIsNoAbsolutePathIsRefusedWithTheReason)
{
    for (const std::string home : {"~", "~/x", ".", "rel/home", "./x", "~nosuchuser", ""})
    {
        SCOPED_TRACE("HOME=\"" + home + "\"");
        const HomeAt homeAt(home);
        const auto problem = UserFolders::problem();
        ASSERT_TRUE(problem.has_value());
        EXPECT_TRUE(problem->contains("(HOME) is not an absolute path")) << *problem;
        EXPECT_EQ(UserFolders::find(juce::File::userDocumentsDirectory), juce::File());
        EXPECT_EQ(UserSettings::defaultLocation(), juce::File());
        EXPECT_EQ(juce::File::getSpecialLocation(juce::File::userHomeDirectory), juce::File());
    }
}

// A HOME that climbs above the root ("/../home/user") is a path from the root, which the system
// resolves (the root's ".." is the root): the user's folders are those it names from there, for
// the project and for any caller of the framework, never ones read from the working folder.
TEST(UserFoldersTest, AHomeThatClimbsAboveTheRootIsTheFolderTheSystemResolves)
{
    const TemporaryFolder home("zefrin-climbing-home");
    const auto homePath = home.get().getFullPathName().toStdString();
    const auto pathOf = [](const juce::File& folder) { return folder.getFullPathName().toStdString(); };
    for (const auto& climbingHome : pathsClimbingAboveTheRootTo(homePath))
    {
        SCOPED_TRACE("HOME=\"" + climbingHome + "\"");
        const HomeAt homeAt(climbingHome);
        EXPECT_EQ(UserFolders::problem(), std::nullopt);
        EXPECT_EQ(pathOf(UserFolders::find(juce::File::userHomeDirectory)), homePath);
        EXPECT_EQ(pathOf(UserFolders::find(juce::File::userDocumentsDirectory)), homePath + "/Documents");
        EXPECT_EQ(pathOf(UserSettings::defaultLocation()), homePath + "/.config/ZEFRIN/ZEFRIN Chorus.settings");
        EXPECT_EQ(pathOf(juce::File::getSpecialLocation(juce::File::userHomeDirectory)), homePath);
    }
}

// Counts the readers that open a FIFO: each open for writing completes only once a reader has
// opened it, so the watch waits on that event, never on the clock.
class FifoReaders
{
public:
    explicit FifoReaders(std::string fifoPath) : path(std::move(fifoPath)), watch([this] { countReaders(); }) {}
    ~FifoReaders()
    {
        if (watch.joinable())
            readersBeforeTheEnd();
    }
    FifoReaders(const FifoReaders&) = delete;
    FifoReaders& operator=(const FifoReaders&) = delete;

    // Opens the FIFO as a reader of its own, without waiting, which ends the watch; answers how
    // many readers came before.
    int readersBeforeTheEnd()
    {
        ending = true;
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        watch.join();
        if (descriptor >= 0)
            ::close(descriptor);
        return readers;
    }

private:
    void countReaders()
    {
        for (;;)
        {
            const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            const bool last = ending || descriptor < 0;
            if (descriptor >= 0)
                ::close(descriptor);
            if (last)
                return;
            ++readers;
        }
    }

    const std::string path;
    std::atomic<bool> ending{false};
    std::atomic<int> readers{0};
    std::thread watch;
};

// In the home given: an instance made as a host makes it, or the framework asked for the user's
// documents folder as any caller in the process may ask; says where the documents are. A third
// argument is the working folder to start from.
const test_support::ChildRole makesAnInstanceInHome("make an instance in a home", [](const auto& arguments) {
    setenv("HOME", arguments.at(0).c_str(), 1);
    if (arguments.size() > 2 && ::chdir(arguments[2].c_str()) != 0)
        return 2;
    if (arguments.at(1) == "instance")
    {
        // As the plug-in's entry point makes one: with the framework's message thread started.
        const juce::ScopedJuceInitialiser_GUI framework;
        const ChorusProcessor processor;
    }
    std::fputs(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName().toRawUTF8(),
               stdout);
    return 0;
});

// A FIFO where the folder list belongs (left by a tool, or planted): neither an instance nor the
// framework opens it, so neither waits for a writer that never comes, and the documents folder
// is the one the framework gives without a list.
TEST(UserFoldersThreadTest, AFolderListThatIsAFifoIsNeverOpened)
{
    for (const std::string caller : {"instance", "framework"})
    {
        SCOPED_TRACE(caller);
        const TemporaryFolder home("zefrin-fifo-home");
        const std::filesystem::path homePath = home.get().getFullPathName().toStdString();
        std::filesystem::create_directory(homePath / ".config");
        const auto list = homePath / ".config" / "user-dirs.dirs";
        ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0);
        FifoReaders readers(list.string());

        const auto ended = makesAnInstanceInHome.run({homePath.string(), caller});

        EXPECT_EQ(readers.readersBeforeTheEnd(), 0);
        EXPECT_EQ(ended.exitStatus, 0);
        EXPECT_EQ(ended.output, (homePath / "Documents").string());
    }
}

// A folder list that is no file to read (a folder, or larger than any list) is not read: the
// folders are those the framework gives without a list, never one the list names.
TEST(UserFoldersTest, AFolderListThatIsNoFileToReadLeavesTheFoldersWithoutAList)
{
    const TemporaryFolder home("zefrin-list-home");
    const std::filesystem::path homePath = home.get().getFullPathName().toStdString();
    std::filesystem::create_directories(homePath / ".config");
    std::filesystem::create_directories(homePath / "Elsewhere");
    const auto list = homePath / ".config" / "user-dirs.dirs";
    const HomeAt homeAt(homePath.string());
    const std::string naming = "XDG_DOCUMENTS_DIR=\"$HOME/Elsewhere\"\nXDG_CONFIG_HOME=\"$HOME/Elsewhere\"\n";

    for (const char* what : {"a folder", "a list larger than 1 MiB"})
    {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(list);
        if (std::string(what) == "a folder")
            std::filesystem::create_directory(list);
        else
            std::ofstream(list, std::ios::binary) << naming << std::string(1 << 20, '#') << "\n";

        EXPECT_EQ(UserFolders::problem(), std::nullopt);
        EXPECT_EQ(UserFolders::find(juce::File::userDocumentsDirectory).getFullPathName().toStdString(),
                  (homePath / "Documents").string());
        EXPECT_EQ(juce::File::getSpecialLocation(juce::File::userDocumentsDirectory).getFullPathName().toStdString(),
                  (homePath / "Documents").string());
        EXPECT_EQ(UserSettings::defaultLocation().getFullPathName().toStdString(),
                  (homePath / ".config" / "ZEFRIN" / "ZEFRIN Chorus.settings").string());
    }
}

// A folder list that names folders by paths that do not start at the root (a hand edit): they
// name no folder, whatever the working folder holds, and the folders are those the framework
// gives without a list; nothing is made in the working folder.
TEST(UserFoldersTest, AFolderTheListNamesByARelativePathIsNotUsed)
{
    const TemporaryFolder home("zefrin-relative-list-home");
    const TemporaryFolder working("zefrin-relative-list-working-folder");
    const std::filesystem::path homePath = home.get().getFullPathName().toStdString();
    const std::filesystem::path workingPath = working.get().getFullPathName().toStdString();
    std::filesystem::create_directories(homePath / ".config");
    std::ofstream(homePath / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"Docs\"\nXDG_CONFIG_HOME=\"Docs\"\n";
    std::filesystem::create_directory(workingPath / "Docs");

    const auto ended = makesAnInstanceInHome.run({homePath.string(), "instance", workingPath.string()});

    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.output, (homePath / "Documents").string());
    EXPECT_EQ(entriesBelow(workingPath), 1u);
}

// A folder list that names a folder by a path from the root that climbs above it (a hand edit,
// "/../home/user/Docs"): the folder is the one the system resolves the path to, not the one the
// same names find from the working folder, which holds them too.
TEST(UserFoldersTest, AFolderTheListNamesByAPathAboveTheRootIsTheOneTheSystemResolves)
{
    const TemporaryFolder home("zefrin-climbing-list-home");
    const std::filesystem::path homePath = home.get().getFullPathName().toStdString();
    const auto documents = homePath / "Docs";
    std::filesystem::create_directories(homePath / ".config");
    std::filesystem::create_directory(documents);
    for (const auto& climbingPath : pathsClimbingAboveTheRootTo(documents.string()))
    {
        SCOPED_TRACE("XDG_DOCUMENTS_DIR=\"" + climbingPath + "\"");
        std::ofstream(homePath / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << climbingPath << "\"\n";
        const TemporaryFolder working("zefrin-climbing-list-working-folder");
        const std::filesystem::path workingPath = working.get().getFullPathName().toStdString();
        // The same names from the working folder: "tmp/.../Docs".
        const auto sameNames = documents.relative_path();
        std::filesystem::create_directories(workingPath / sameNames);

        const auto ended = makesAnInstanceInHome.run({homePath.string(), "instance", workingPath.string()});

        EXPECT_EQ(ended.exitStatus, 0);
        EXPECT_EQ(ended.output, documents.string());
        EXPECT_EQ(entriesBelow(workingPath), static_cast<std::size_t>(std::distance(sameNames.begin(), sameNames.end())));
    }
}
} // namespace
