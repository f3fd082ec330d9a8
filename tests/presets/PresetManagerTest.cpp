/*
 * Tests the preset manager against folders and an archive that the fixture provides, and against a
 * delegate that records each applied state and each read or write of the favourites text. They
 * cover how factory, archive, user, older-location and shared-pack presets are listed; how damaged
 * files are loaded or refused; how saving and deleting behave, including their error sentences;
 * how the favourites text is merged; and how the background category scan works. Each test builds
 * a manager through start or makeManager, drives it through its public calls and checks the
 * delegate's state. Categories reach the presets only after waitForCategoryScan, so a test that
 * checks categories must call it after start.
 */
#include "PresetTestSupport.h"

#include "presets/PropertyList.h"
#include "support/FileSizeLimit.h"
#include "support/MessageLoop.h"

#include <gtest/gtest.h>

#include <atomic>

#include <sys/stat.h>

namespace
{
using namespace presets_test;
using Strings = std::vector<juce::String>;

// Joins the shared manager fixture with gtest and adds two helpers used by many tests below.
class PresetManagerTest : public ManagerFixtureBase, public testing::Test
{
protected:
    // The scan hands its results over through a posted message; they are all applied afterwards.
    void waitForCategoryScan()
    {
        // ASSERT inside a void helper only returns from the helper, so a wait that gives up skips
        // the apply step and the calling test goes on with the categories it already had.
        ASSERT_TRUE(test_support::pumpUntil([this] { return manager->hasCategoryScanFinished(); }));
        // Until this call the scan's results sit in the scan; no preset's categories change on
        // their own, which is why tests compare categories only after this step.
        manager->applyScannedCategories();
    }

    juce::Array<juce::File> filesBelow(const juce::File& folder) const
    {
        // Searches recursively, and because the ignoreHiddenFiles flag is not passed it also
        // counts hidden files, so a dot-named temporary file left by a failed save shows up in the
        // counts that tests compare.
        return folder.findChildFiles(juce::File::findFiles, true, "*");
    }
};

TEST_F(PresetManagerTest, FlagsAndDirectoriesRightAfterConstruction)
{
    // makeManager builds a manager without start, so nothing is sorted or loaded yet: the sort
    // flag is still raised, there is no current preset, and the directories are in creation order,
    // which differs from the order after start.
    const auto fresh = makeManager();
    EXPECT_FALSE(fresh->presetModified);
    EXPECT_FALSE(fresh->presetListChanged);
    EXPECT_TRUE(fresh->presetListNeedsSort);
    EXPECT_EQ(fresh->getCurrentPreset(), nullptr);
    ASSERT_NE(fresh->getUserDirectory(), nullptr);
    Strings names;
    for (const auto* directory : fresh->getDirectories())
        names.push_back(directory->name);
    EXPECT_EQ(names, (Strings{"ALL", "FAVOURITES", "USER"}));
}

// 49 presets means DEFAULT plus the 48 factory presets. DEFAULT is kept first, and the rest must
// follow Preset::sortsBefore, which here is alphabetical.
TEST_F(PresetManagerTest, FactorySetGivesDefaultAndFortyEightPresetsByName)
{
    auto& presets = start();
    const auto list = presets.getPresets();
    ASSERT_EQ(list.size(), 49u);
    EXPECT_EQ(list[0]->name, "DEFAULT");
    EXPECT_EQ(list[0]->kind, PresetKind::defaultState);
    EXPECT_EQ(namesOf({list.begin() + 1, list.begin() + 8}),
              (Strings{"ASYMMETRIC", "BAD TAPE", "BREATH", "BRIDGE", "BRIGHT", "BRIGHT NOISE", "BRIGHTENER"}));
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), Preset::sortsBefore));

    for (auto it = list.begin() + 1; it != list.end(); ++it)
    {
        EXPECT_EQ((*it)->kind, PresetKind::factory) << (*it)->name;
        EXPECT_EQ((*it)->folders, (Strings{"ALL", "FACTORY"})) << (*it)->name;
        EXPECT_TRUE((*it)->categories.empty()) << (*it)->name;
        // Each factory preset records the index of its archive entry; the check only requires that
        // index to be 2 or more.
        EXPECT_GE((*it)->archiveEntryIndex, 2) << (*it)->name;
    }

    Strings directoryNames;
    for (const auto* directory : presets.getDirectories())
        directoryNames.push_back(directory->name);
    EXPECT_EQ(directoryNames, (Strings{"ALL", "USER", "FAVOURITES", "FACTORY"}));
    // After start, FACTORY is directory 3 and holds its 48 presets. The ALL directory's own list
    // stays empty even though every preset names ALL among its folders.
    EXPECT_EQ(presets.getDirectories()[3]->presets.size(), 48u);
    EXPECT_TRUE(presets.getDirectories()[0]->presets.empty());
}

TEST_F(PresetManagerTest, InitialiseLoadsRainbow)
{
    auto& presets = start();
    ASSERT_NE(presets.getCurrentPreset(), nullptr);
    EXPECT_EQ(presets.getCurrentPreset()->name, "RAINBOW");
    EXPECT_EQ(presets.getSelectedPreset(), presets.getCurrentPreset());
    // Creation applies exactly one state, the default RAINBOW, so later tests can use 1 as the
    // baseline count.
    EXPECT_EQ(delegate.appliedStates, 1);
    EXPECT_FALSE(presets.presetModified);

    // Values are compared as the text the state stores, so rounding matters: for example,
    // DelayTime reads "7.66999", not 7.67.
    const std::map<juce::String, juce::String> rainbow{
        {"DelayLineCount", "4"},          {"DelayLinesOffset", "0.301667"},    {"DelayTime", "7.66999"},
        {"DryWet", "50"},                 {"EqualDepths", "1"},                {"Feedback", "0.238467"},
        {"InputFilterFrequency", "341.926"}, {"InputFilterResonance", "-6.47706"}, {"InputFilterType", "0"},
        {"InputGain", "0"},               {"ModulationDepthLeft", "59"},       {"ModulationDepthRight", "59"},
        {"ModulationRate", "2.29105"},    {"StereoWidth", "0.28"}};
    for (const auto& [id, value] : rainbow)
        EXPECT_EQ(valueOf(delegate.state, id), value) << id;
}

TEST_F(PresetManagerTest, ArchiveFoldersBecomePacksWithTheirInformation)
{
    // Builds a zip archive in memory. It is written into the fixture's archive block, which start
    // then reads in place of the factory archive.
    juce::ZipFile::Builder builder;
    const auto add = [&](const juce::String& name, const juce::MemoryBlock& data) {
        // A folder entry: an empty stream over real memory, so no null pointer reaches memcpy.
        static const char nothing = 0;
        // Empty entries stand for folders. A non-empty block is given to a stream that keeps its
        // own copy, and the builder deletes each stream after writing.
        auto* stream = data.isEmpty() ? new juce::MemoryInputStream(&nothing, 0, false)
                                      : new juce::MemoryInputStream(data, true);
        // 9 is the compression level; the entry time is left at its default.
        builder.addEntry(stream, 9, name, juce::Time());
    };
    const auto text = [](const juce::String& content) {
        return juce::MemoryBlock(content.toRawUTF8(), content.getNumBytesAsUTF8());
    };
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream(juce::Image(juce::Image::ARGB, 5, 2, true), png);

    // Checks the layout rules. A preset directly under Presets/ belongs to no pack and is not
    // listed. A folder becomes a directory named in upper case. packInfo.plist and packImage.png
    // give the directory its information. A .DS_Store file is ignored.
    add("Presets/", {});
    add("Presets/Orphan.chprs", text(presetDocument({})));
    add("Presets/Extra/", {});
    add("Presets/Extra/packInfo.plist",
        text("<plist><dict><key>PackName</key><string>Extra pack</string></dict></plist>"));
    add("Presets/Extra/packImage.png", png.getMemoryBlock());
    add("Presets/Extra/Lead Line.chprs", text(presetDocument({"Lead", "Bright"}, {{"DryWet", 64}})));
    add("Presets/Extra/.DS_Store", text("metadata"));
    // The second argument, false, makes the stream replace the block's contents instead of
    // appending to them. The flush makes sure every byte is in the block before start reads it.
    juce::MemoryOutputStream zip(archive, false);
    ASSERT_TRUE(builder.writeToStream(zip, nullptr));
    zip.flush();

    // The default name is given in lower case and still finds LEAD LINE, so the name is matched
    // without regard to case.
    auto& presets = start("lead line");

    Strings directoryNames;
    for (const auto* directory : presets.getDirectories())
        directoryNames.push_back(directory->name);
    EXPECT_EQ(directoryNames, (Strings{"ALL", "USER", "FAVOURITES", "EXTRA"}));
    const auto* extra = presets.getDirectories()[3];
    EXPECT_EQ(extra->packInfo.packName, "Extra pack");
    EXPECT_EQ(extra->packImage.getWidth(), 5);

    EXPECT_EQ(namesOf(presets.getPresets()), (Strings{"DEFAULT", "LEAD LINE"}));
    const auto* lead = find("LEAD LINE", PresetKind::factory);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->folders, (Strings{"ALL", "EXTRA"}));
    // Categories are stored in lower case, in file order: "Lead", "Bright" becomes "lead",
    // "bright".
    EXPECT_EQ(lead->categories, (Strings{"lead", "bright"}));
    EXPECT_EQ(presets.getCurrentPreset(), lead);
    EXPECT_EQ(valueOf(delegate.state, "DryWet"), "64");
}

TEST_F(PresetManagerTest, EmptyDefaultNameLoadsNothing)
{
    // An empty default name skips the initial load entirely, so no state is applied.
    auto& presets = start("");
    EXPECT_EQ(presets.getCurrentPreset(), nullptr);
    EXPECT_EQ(delegate.appliedStates, 0);
}

TEST_F(PresetManagerTest, UserDirectoryHasItsPackInformation)
{
    auto& presets = start();
    const auto& user = *presets.getUserDirectory();
    // The user directory always gets this built-in information and a 480 by 480 image: it is
    // transparent at the centre pixel and white at (240, 28).
    EXPECT_EQ(user.packInfo.packName, "User Presets");
    EXPECT_EQ(user.packInfo.packDescription, "Your own amazing presets!");
    EXPECT_EQ(user.packImage.getWidth(), 480);
    EXPECT_EQ(user.packImage.getHeight(), 480);
    EXPECT_EQ(user.packImage.getPixelAt(240, 240).getAlpha(), 0);
    EXPECT_EQ(user.packImage.getPixelAt(240, 28), juce::Colours::white);
}

TEST_F(PresetManagerTest, UserPresetNamedLikeAFactoryPresetStaysBesideIt)
{
    writeUserPreset("Rainbow");
    start();
    EXPECT_NE(find("RAINBOW", PresetKind::factory), nullptr);
    EXPECT_NE(find("RAINBOW", PresetKind::user), nullptr);
    // 50 = 49 factory entries plus the user RAINBOW; neither hides the other.
    EXPECT_EQ(manager->getPresets().size(), 50u);
}

// Hosts make instances to scan and to answer queries: creation reads no user file, also not one
// named like the default preset, whatever it holds.
TEST_F(PresetManagerTest, CreationLoadsTheFactoryDefaultBesideAUserPresetOfItsName)
{
    // Each case puts a Rainbow.chprs either in the user folder or in the older product folder,
    // with readable or damaged content.
    struct Case
    {
        const char* name;
        bool inOlderFolder;
        juce::String content;
    };
    const Case cases[] = {{"readable", false, presetDocument({}, {{"DryWet", 10}})},
                          {"in the older folder", true, presetDocument({}, {{"DryWet", 10}})},
                          {"damaged", false, "<plist><dict><key>"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Clears the older folder so a file from an earlier round cannot stay behind in it. The
        // user folder is overwritten by later rounds only, so in the second round both copies
        // exist.
        productFolder().deleteRecursively();
        writeFile((c.inOlderFolder ? productFolder() : userFolder()).getChildFile("Rainbow.chprs"), c.content);
        // Resets the sound so that the 50 checked below can only come from loading the factory
        // RAINBOW, not from the previous round.
        delegate.state = makeParameterState(delegate.parameterList);
        auto& presets = start();
        ASSERT_NE(find("RAINBOW", PresetKind::user), nullptr);
        ASSERT_NE(presets.getCurrentPreset(), nullptr);
        EXPECT_EQ(presets.getCurrentPreset()->kind, PresetKind::factory);
        // 50 is the factory RAINBOW's DryWet. A user file read at creation would have given 10, or
        // a load problem for the damaged case.
        EXPECT_EQ(valueOf(delegate.state, "DryWet"), "50");
        EXPECT_TRUE(presets.getLoadProblem().isEmpty()) << presets.getLoadProblem();
        // Destroys this round's manager before the next start.
        manager.reset();
    }
}

TEST_F(PresetManagerTest, OlderLocationIsReadButTheUserFolderWins)
{
    // The same name in the user folder and in the older product folder; the user folder copy must
    // be the one listed.
    writeUserPreset("X", {"new"});
    writeFile(productFolder().getChildFile("X.chprs"), presetDocument({"old"}));
    writeFile(productFolder().getChildFile("Only Old.chprs"), presetDocument({"old"}));
    start();
    waitForCategoryScan();

    const auto* x = find("X", PresetKind::user);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categories, Strings{"new"});
    EXPECT_EQ(x->path, userFolder().getChildFile("X.chprs").getFullPathName());
    EXPECT_EQ(x->folders, (Strings{"ALL", "USER"}));
    EXPECT_NE(find("ONLY OLD", PresetKind::user), nullptr);
    // 51 = 49 factory entries + X (listed once) + ONLY OLD.
    EXPECT_EQ(manager->getPresets().size(), 51u);
}

TEST_F(PresetManagerTest, LoadingTheCurrentPresetAgainChangesNothing)
{
    auto& presets = start();
    presets.presetModified = true;
    auto* rainbow = presets.getCurrentPreset();

    // Loading the preset that is already current answers false, applies nothing and keeps the
    // modified flag. A null preset also answers false.
    EXPECT_FALSE(presets.loadPreset(rainbow));
    EXPECT_TRUE(presets.presetModified);
    EXPECT_EQ(delegate.appliedStates, 1);
    EXPECT_FALSE(presets.loadPreset(nullptr));
}

TEST_F(PresetManagerTest, LoadingAPresetAppliesItsValuesAndClearsModified)
{
    writeUserPreset("Lead", {}, {{"DryWet", 12.5}, {"DelayLineCount", 2}});
    auto& presets = start();
    presets.presetModified = true;

    auto* lead = find("LEAD", PresetKind::user);
    ASSERT_TRUE(presets.loadPreset(lead));
    EXPECT_EQ(valueOf(delegate.state, "DryWet"), "12.5");
    EXPECT_EQ(valueOf(delegate.state, "DelayLineCount"), "2");
    // DelayTime is not in the file and reads 15, not RAINBOW's 7.66999, so parameters missing from
    // a preset are not kept from the previous sound.
    EXPECT_EQ(numberOf(delegate.state, "DelayTime"), 15.0);
    EXPECT_FALSE(presets.presetModified);
    EXPECT_EQ(presets.getCurrentPreset(), lead);

    ASSERT_TRUE(presets.loadPreset(presets.getPresets().front()));
    // The front of the list is DEFAULT, and loading it gives exactly the state built from the
    // parameter list.
    EXPECT_TRUE(delegate.state.isEquivalentTo(makeParameterState(delegate.parameterList)));
}

struct BrokenFileCase
{
    const char* name;
    // Each case fills or removes the user file after start, so the preset is listed but its file
    // has changed.
    const char* content; // null: the file is gone when the preset is loaded
    const char* reason;
};

class BrokenUserPresetFile : public PresetManagerTest, public testing::WithParamInterface<BrokenFileCase>
{
};

// Damaged after the list was read, as a sync tool or another program may leave it.
TEST_P(BrokenUserPresetFile, RefusesToLoadAndKeepsTheSound)
{
    // The file is written before start so that it is listed, and damaged only afterwards.
    const auto file = writeUserPreset("Broken", {}, {{"DryWet", 12.5}});
    auto& presets = start();
    if (GetParam().content == nullptr)
        file.deleteFile();
    else
        file.replaceWithText(GetParam().content);
    const auto before = delegate.state.createCopy();
    auto* rainbow = presets.getCurrentPreset();

    EXPECT_FALSE(presets.loadPreset(find("BROKEN", PresetKind::user)));
    EXPECT_TRUE(delegate.state.isEquivalentTo(before));
    // Still 1, the count from creation: the refused load applied nothing.
    EXPECT_EQ(delegate.appliedStates, 1);
    EXPECT_EQ(presets.getCurrentPreset(), rainbow);
    // The browser highlights the selected preset: a refused one must not stay highlighted.
    EXPECT_EQ(presets.getSelectedPreset(), rainbow);
    // The whole sentence is compared, so a reason must match its case's text exactly.
    EXPECT_EQ(presets.getLoadProblem(), juce::String("The preset \"BROKEN\" ") + GetParam().reason);

    // A later load that works leaves no reason behind.
    EXPECT_TRUE(presets.loadPreset(find("EYES", PresetKind::factory)));
    EXPECT_TRUE(presets.getLoadProblem().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenUserPresetFile,
    testing::Values(BrokenFileCase{"empty", "", "is empty and was not loaded."},
                    BrokenFileCase{"malformed", "<plist><dict>", "is damaged and was not loaded."},
                    BrokenFileCase{"notXml", "\x01\x02garbage", "is damaged and was not loaded."},
                    BrokenFileCase{"missing", nullptr, "is no longer there."}),
    CaseName{});

struct SelectCase
{
    const char* asked;
    bool found;
};

class SelectPresetByName : public PresetManagerTest, public testing::WithParamInterface<SelectCase>
{
};

// Selecting without loading sets the current and selected preset but applies no state. The name is
// matched without regard to case but otherwise exactly, so a prefix or a trailing space fails.
TEST_P(SelectPresetByName, FindsTheUpperCaseName)
{
    auto& presets = start("");
    const bool found = presets.selectPresetByName(GetParam().asked, false);

    EXPECT_EQ(found, GetParam().found);
    if (GetParam().found)
    {
        ASSERT_NE(presets.getCurrentPreset(), nullptr);
        EXPECT_EQ(presets.getCurrentPreset()->name, "RAINBOW");
        EXPECT_EQ(presets.getSelectedPreset(), presets.getCurrentPreset());
    }
    else
    {
        EXPECT_EQ(presets.getCurrentPreset(), nullptr);
        EXPECT_EQ(presets.getSelectedPreset(), nullptr);
    }
    // With an empty default name and no load asked, the count stays 0 whether or not the name was
    // found.
    EXPECT_EQ(delegate.appliedStates, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectPresetByName,
                         testing::Values(SelectCase{"rainbow", true}, SelectCase{"Rainbow", true},
                                         SelectCase{"RAINBOW", true}, SelectCase{"Rainbo", false},
                                         SelectCase{"RAINBOW ", false}));

TEST_F(PresetManagerTest, SelectingWithLoadAnswersTrueAlsoForTheCurrentPreset)
{
    auto& presets = start();
    // Asking for RAINBOW, which is already current, answers true but applies nothing, so the count
    // stays 1. Eyes is then applied, making the count 2.
    EXPECT_TRUE(presets.selectPresetByName("rainbow", true));
    EXPECT_EQ(delegate.appliedStates, 1);
    EXPECT_TRUE(presets.selectPresetByName("Eyes", true));
    EXPECT_EQ(delegate.appliedStates, 2);
    EXPECT_EQ(valueOf(delegate.state, "ModulationRate"), "0.0301073");
}

TEST_F(PresetManagerTest, FiltersByFolder)
{
    writeUserPreset("Mine");
    auto& presets = start();
    // Favourites text is one DIRECTORY/NAME per line.
    presets.applyFavourites("FACTORY/RAINBOW\nUSER/MINE\nFACTORY/EYES\n");

    // With no folder chosen, every preset is shown: 49 + MINE = 50, with DEFAULT first.
    EXPECT_EQ(presets.getFilteredPresets().size(), 50u);
    EXPECT_EQ(presets.getFilteredPresets().front()->name, "DEFAULT");

    // After start, directory 2 is FAVOURITES, and its presets come out sorted by name whatever
    // their order in the text.
    presets.currentFolder = presets.getDirectories()[2];
    EXPECT_EQ(namesOf(presets.getFilteredPresets()), (Strings{"EYES", "MINE", "RAINBOW"}));

    presets.currentFolder = presets.getUserDirectory();
    EXPECT_EQ(namesOf(presets.getFilteredPresets()), (Strings{"MINE"}));
}

struct SearchCase
{
    const char* text;
    Strings names;
};

class SearchText : public PresetManagerTest, public testing::WithParamInterface<SearchCase>
{
};

// The search matches a part of the name in any case: "ght n" finds only BRIGHT NOISE.
TEST_P(SearchText, ListsNamesHoldingTheTextInAnyCase)
{
    auto& presets = start();
    presets.searchText = GetParam().text;
    EXPECT_EQ(namesOf(presets.getFilteredPresets()), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Cases, SearchText,
                         testing::Values(SearchCase{"BRIGHT", {"BRIGHT", "BRIGHT NOISE", "BRIGHTENER"}},
                                         SearchCase{"bright", {"BRIGHT", "BRIGHT NOISE", "BRIGHTENER"}},
                                         SearchCase{"ght n", {"BRIGHT NOISE"}},
                                         SearchCase{"zzz", {}}));

TEST_F(PresetManagerTest, FiltersByAnySelectedCategory)
{
    writeUserPreset("Soft", {"Pad"});
    writeUserPreset("Cosy", {"warm", "lead"});
    writeUserPreset("Plain", {"lead"});
    auto& presets = start();
    waitForCategoryScan();

    // A preset passes if it has any of the selected categories, compared in lower case. COSY has
    // warm and SOFT has "Pad" stored as pad, while PLAIN has only lead.
    presets.selectedCategories = {"pad", "warm"};
    EXPECT_EQ(namesOf(presets.getFilteredPresets()), (Strings{"COSY", "SOFT"}));

    // Search text and categories both apply: only SOFT holds "so" among the two that pass the
    // categories.
    presets.searchText = "so";
    EXPECT_EQ(namesOf(presets.getFilteredPresets()), (Strings{"SOFT"}));
}

TEST_F(PresetManagerTest, SavesAUserPresetWithItsCategories)
{
    auto& presets = start();
    setValue(delegate.state, "DryWet", 33);

    // The category is given as "Warm" and stored as "warm".
    ASSERT_TRUE(presets.savePreset("My Lead", {"Warm"}));

    const auto file = userFolder().getChildFile("My Lead.chprs");
    ASSERT_TRUE(file.existsAsFile());
    // The file must hold exactly what the parser writes for this state. The check below pins the
    // layout: CRLF line ends and two-space indents.
    EXPECT_EQ(file.loadFileAsString(),
              PropertyList::toDocumentText(*presets.getParser().writePreset(delegate.state, delegate.parameterList,
                                                                            {"warm"})));
    EXPECT_TRUE(file.loadFileAsString().contains("  <dict>\r\n    <key>Categories</key>\r\n    <array>\r\n"
                                                 "      <string>warm</string>"));

    const auto* saved = find("MY LEAD", PresetKind::user);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->categories, Strings{"warm"});
    // The saved preset is listed at once with its categories and path, and the list stays sorted.
    EXPECT_EQ(saved->path, file.getFullPathName());
    const auto list = presets.getPresets();
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), Preset::sortsBefore));
}

TEST_F(PresetManagerTest, SavingAnExistingNameOverwritesItsFileWhateverTheCase)
{
    writeUserPreset("My Lead", {"old"});
    auto& presets = start();

    // The name differs from the existing file only in case, so that file, My Lead.chprs, is
    // replaced; a single file remains.
    ASSERT_TRUE(presets.savePreset("MY LEAD", {"new"}));

    EXPECT_EQ(filesBelow(userFolder()).size(), 1);
    EXPECT_EQ(find("MY LEAD", PresetKind::user)->categories, Strings{"new"});
    EXPECT_TRUE(userFolder().getChildFile("My Lead.chprs").loadFileAsString().contains("<string>new</string>"));
}

TEST_F(PresetManagerTest, SavingUnderAFactoryNameCreatesAUserPresetBesideIt)
{
    auto& presets = start();
    ASSERT_TRUE(presets.savePreset("Rainbow", {}));
    EXPECT_NE(find("RAINBOW", PresetKind::user), nullptr);
    EXPECT_NE(find("RAINBOW", PresetKind::factory), nullptr);
}

TEST_F(PresetManagerTest, SavingRemovesTheCopyInTheOlderLocation)
{
    const auto older = writeFile(productFolder().getChildFile("X.chprs"), presetDocument({"old"}));
    auto& presets = start();

    // The new file takes the typed name, x.chprs, and the older copy named X.chprs is removed.
    ASSERT_TRUE(presets.savePreset("x", {}));
    EXPECT_FALSE(older.exists());
    EXPECT_EQ(find("X", PresetKind::user)->path, userFolder().getChildFile("x.chprs").getFullPathName());
}

TEST_F(PresetManagerTest, SavingOverAPresetKeepsItsPermissions)
{
    const auto file = writeUserPreset("Private", {"old"});
    ASSERT_TRUE(file.setExecutePermission(false));
    // The mode is set to 0600 and must still be 0600 after the save has replaced the file's
    // contents.
    ASSERT_EQ(::chmod(file.getFullPathName().toRawUTF8(), 0600), 0);
    auto& presets = start();

    ASSERT_TRUE(presets.savePreset("Private", {"new"}));

    struct stat info {};
    ASSERT_EQ(::stat(file.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(file.loadFileAsString().contains("<string>new</string>"));
}

// A user preset that is a link (to a shared or synced folder) stays a link; its target takes
// the new values.
TEST_F(PresetManagerTest, SavingOverALinkedPresetWritesItsTarget)
{
    const TemporaryFolder shared("zefrin-shared-presets");
    const auto target = writeFile(shared.get().getChildFile("Shared Lead.chprs"), presetDocument({"old"}));
    ASSERT_TRUE(userFolder().createDirectory());
    const auto link = userFolder().getChildFile("Shared Lead.chprs");
    // The user preset is a link into another folder. lstat below checks the link itself, not its
    // target.
    ASSERT_EQ(::symlink(target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    auto& presets = start();

    ASSERT_TRUE(presets.savePreset("Shared Lead", {"new"}));

    struct stat info {};
    ASSERT_EQ(::lstat(link.getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_TRUE(target.loadFileAsString().contains("<string>new</string>"));
}

// A full disk or a quota fails the write itself: the save says so and the older copy stays.
TEST_F(PresetManagerTest, AWriteCutShortByAFileSizeLimitKeepsTheOlderCopy)
{
    const auto file = writeUserPreset("Limited", {"old"});
    const auto before = file.loadFileAsString();
    auto& presets = start();

    juce::Result saved = juce::Result::ok();
    {
        // The limit applies only within this block, so the file is read back after it has been
        // lifted. A 64-byte limit cuts the write short.
        const test_support::FileSizeLimit limit(64);
        saved = presets.savePreset("Limited", {"new"});
    }
    EXPECT_TRUE(saved.failed());
    EXPECT_TRUE(saved.getErrorMessage().contains("could not be written")) << saved.getErrorMessage();
    EXPECT_EQ(file.loadFileAsString(), before);
    // One file remains, so no temporary file from the cut-short write is left behind.
    EXPECT_EQ(filesBelow(userFolder()).size(), 1);
}

TEST_F(PresetManagerTest, AFailedWriteIsReportedAndKeepsTheOlderCopy)
{
    // Only the older copy exists at start. The user folder path for this name is then taken by a
    // folder, which the save cannot replace.
    const auto older = writeFile(productFolder().getChildFile("Blocked.chprs"), presetDocument({"old"}));
    auto& presets = start();
    // A folder with content where the file should be: the file cannot be replaced.
    writeFile(userFolder().getChildFile("Blocked.chprs").getChildFile("content"), "x");

    EXPECT_FALSE(presets.savePreset("Blocked", {}));
    EXPECT_TRUE(older.existsAsFile());
    // After the failed save, the listed preset still points at the older copy.
    EXPECT_EQ(find("BLOCKED", PresetKind::user)->path, older.getFullPathName());
}

// The save writes "." + name + ".chprs~" + 8 hex digits before it moves the file into place: that
// name, counted in UTF-8 bytes, must fit the file system's 255.
TEST_F(PresetManagerTest, NamesAreMeasuredInBytesWithTheSavesTemporaryName)
{
    auto& presets = start();
    const auto accented = juce::String::fromUTF8("\xc3\xa9");
    // The temporary name adds 1 + 7 + 8 = 16 bytes to the name, so 239 "a"s give exactly 255 bytes
    // and are saved.
    const auto longest = juce::String::repeatedString("a", 239);
    ASSERT_TRUE(presets.savePreset(longest, {}));
    EXPECT_TRUE(userFolder().getChildFile(longest + ".chprs").existsAsFile());

    // 240 "a"s give 256 bytes. 120 "é"s are only 120 characters but 240 UTF-8 bytes, also 256 in
    // all. 260 is over by more. All three must fail.
    for (const auto& name : {juce::String::repeatedString("a", 240), juce::String::repeatedString(accented, 120),
                             juce::String::repeatedString("a", 260)})
    {
        const auto saved = presets.savePreset(name, {});
        EXPECT_TRUE(saved.failed()) << name.length();
        EXPECT_EQ(saved.getErrorMessage(), "Preset not saved: the name is too long.");
    }
    // Only the 239-character file exists.
    EXPECT_EQ(filesBelow(userFolder()).size(), 1);
}

TEST_F(PresetManagerTest, AFailedSaveSaysWhy)
{
    auto& presets = start();
    // Each failure has its own sentence. A path separator makes a name that cannot be a file name.
    EXPECT_EQ(presets.savePreset("a/b", {}).getErrorMessage(), "Preset not saved: the name cannot be a file name.");

    // The read-only flag is removed again straight after the check so the later steps can write.
    userFolder().setReadOnly(true, false);
    EXPECT_EQ(presets.savePreset("Locked", {}).getErrorMessage(),
              "Preset not saved: the user presets folder is write-protected.");
    userFolder().setReadOnly(false, false);

    // Replaces the user folder with a plain file, so the folder can neither be found nor made. The
    // file is removed at the end.
    ASSERT_TRUE(userFolder().deleteRecursively());
    ASSERT_TRUE(userFolder().replaceWithText("a file"));
    EXPECT_EQ(presets.savePreset("Nowhere", {}).getErrorMessage(),
              "Preset not saved: the user presets folder is missing and cannot be made.");
    ASSERT_TRUE(userFolder().deleteFile());
}

class UnsafePresetName : public PresetManagerTest, public testing::WithParamInterface<const char*>
{
};

TEST_P(UnsafePresetName, NeverReachesTheFileSystem)
{
    auto& presets = start();
    // Counts every file under the fixture's root before the save, so any file the save made
    // anywhere below it would change the count.
    const auto outsideBefore = filesBelow(root.get()).size();

    EXPECT_FALSE(presets.savePreset(GetParam(), {}));
    EXPECT_EQ(filesBelow(root.get()).size(), outsideBefore);
    EXPECT_FALSE(juce::File("/tmp/x.chprs").exists());
}

// The names are empty, dot-only, hidden, contain path separators of either kind, or contain
// control characters.
INSTANTIATE_TEST_SUITE_P(Cases, UnsafePresetName,
                         testing::Values("", ".", "..", ".hidden", "../x", "/tmp/x", "a/b", "a\\b", "..\\x",
                                         "line\nbreak", "tab\there", "del\x7f"));

TEST_F(PresetManagerTest, DeletingAnUnsafeNameTouchesNoFileOutsideTheUserFolder)
{
    const auto outside = writeFile(productFolder().getChildFile("Victim.chprs"), presetDocument({}));
    auto& presets = start();
    // A preset made by hand with a path-climbing name; it is not in the manager's list.
    Preset crafted("../VICTIM", presets.getUserDirectory(), {"USER"}, {});
    crafted.kind = PresetKind::user;

    EXPECT_FALSE(presets.deletePreset(&crafted));
    EXPECT_TRUE(outside.existsAsFile());
}

TEST_F(PresetManagerTest, ATildeNameStaysInsideTheUserFolder)
{
    auto& presets = start();
    // A leading tilde is kept as a literal character, so the file is made inside the user folder,
    // not in a home folder.
    ASSERT_TRUE(presets.savePreset("~root", {}));
    EXPECT_TRUE(juce::File(userFolder().getFullPathName() + "/~root.chprs").existsAsFile());
    ASSERT_TRUE(presets.deletePreset(find("~ROOT", PresetKind::user)));
    EXPECT_EQ(filesBelow(userFolder()).size(), 0);
}

TEST_F(PresetManagerTest, DeletingAFavouriteUserPresetForgetsIt)
{
    writeUserPreset("My Lead");
    writeUserPreset("Other");
    auto& presets = start();
    // The delegate's text and the applied marks agree before the delete, so the delete must remove
    // the MY LEAD line from the stored text.
    delegate.favourites = "USER/MY LEAD\nFACTORY/RAINBOW\n";
    presets.applyFavourites(delegate.favourites);
    presets.loadPreset(find("MY LEAD", PresetKind::user));

    ASSERT_TRUE(presets.deletePreset(find("MY LEAD", PresetKind::user)));

    EXPECT_FALSE(userFolder().getChildFile("My Lead.chprs").exists());
    EXPECT_EQ(find("MY LEAD", PresetKind::user), nullptr);
    EXPECT_NE(find("OTHER", PresetKind::user), nullptr);
    // Deleting the current preset clears both the current and the selected preset.
    EXPECT_EQ(presets.getCurrentPreset(), nullptr);
    EXPECT_EQ(presets.getSelectedPreset(), nullptr);
    EXPECT_EQ(delegate.favourites, "FACTORY/RAINBOW\n");
}

TEST_F(PresetManagerTest, AFactoryPresetNeverTakesTheUserPresetOfItsNameWithIt)
{
    // The file name is lower case but lists as RAINBOW, beside the factory preset of that name.
    const auto userRainbow = writeUserPreset("rainbow");
    auto& presets = start();

    // Deleting a factory preset fails and must not fall through to the user preset that has the
    // same name.
    EXPECT_FALSE(presets.deletePreset(find("EYES", PresetKind::factory)));
    EXPECT_FALSE(presets.deletePreset(find("RAINBOW", PresetKind::factory)));
    EXPECT_TRUE(userRainbow.existsAsFile());
    EXPECT_NE(find("RAINBOW", PresetKind::user), nullptr);
    EXPECT_NE(find("RAINBOW", PresetKind::factory), nullptr);

    EXPECT_TRUE(presets.deletePreset(find("RAINBOW", PresetKind::user)));
    EXPECT_FALSE(userRainbow.exists());
    EXPECT_NE(find("RAINBOW", PresetKind::factory), nullptr);
}

TEST_F(PresetManagerTest, APresetOnlyInTheOlderLocationIsNotDeleted)
{
    const auto older = writeFile(productFolder().getChildFile("Old.chprs"), presetDocument({}));
    auto& presets = start();
    // A user preset whose only copy is in the older location is refused, and its file stays.
    EXPECT_FALSE(presets.deletePreset(find("OLD", PresetKind::user)));
    EXPECT_TRUE(older.existsAsFile());
}

// Read-only by its mode, which counts for the superuser too.
juce::File writeProtected(const juce::File& file)
{
    // EXPECT, not ASSERT, because ASSERT can only be used in functions that return void.
    EXPECT_EQ(::chmod(file.getFullPathName().toRawUTF8(), 0444), 0);
    return file;
}

TEST_F(PresetManagerTest, SavingKeepsAWriteProtectedCopyInTheOlderLocation)
{
    // The older copy can't be removed, yet the save succeeds: the new file goes to the user folder
    // and the older copy keeps its text.
    const auto older = writeProtected(writeFile(productFolder().getChildFile("Lead.chprs"), presetDocument({"old"})));
    auto& presets = start();

    ASSERT_TRUE(presets.savePreset("Lead", {"new"}));
    EXPECT_TRUE(older.loadFileAsString().contains("<string>old</string>"));
    // The list shows the preset just saved, once.
    const auto* lead = find("LEAD", PresetKind::user);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->path, userFolder().getChildFile("Lead.chprs").getFullPathName());
    const auto listed = presets.getPresets();
    // Exactly one LEAD in the list, the new one, even though the older copy still exists.
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const Preset* preset) { return preset->name == "LEAD"; }),
              1);
}

TEST_F(PresetManagerTest, DeletingKeepsAWriteProtectedCopyInTheOlderLocation)
{
    const auto older = writeProtected(writeFile(productFolder().getChildFile("Lead.chprs"), presetDocument({"old"})));
    const auto newer = writeUserPreset("Lead", {"new"});
    auto& presets = start();
    presets.loadPreset(find("LEAD", PresetKind::user));

    // After the delete, the older copy is found again and listed in its place.
    ASSERT_TRUE(presets.deletePreset(find("LEAD", PresetKind::user)));
    EXPECT_FALSE(newer.exists());
    EXPECT_TRUE(older.loadFileAsString().contains("<string>old</string>"));
    // The older copy is still there, so it is listed again.
    const auto* lead = find("LEAD", PresetKind::user);
    ASSERT_NE(lead, nullptr);
    EXPECT_EQ(lead->path, older.getFullPathName());
}

TEST_F(PresetManagerTest, AWriteProtectedUserPresetIsNotDeleted)
{
    const auto file = writeProtected(writeUserPreset("Lead", {"kept"}));
    auto& presets = start();
    auto* lead = find("LEAD", PresetKind::user);
    presets.loadPreset(lead);

    // The failure keeps the preset object, its place in the list and the current preset unchanged.
    const auto deleted = presets.deletePreset(lead);
    EXPECT_TRUE(deleted.failed());
    EXPECT_EQ(deleted.getErrorMessage(), "Preset not deleted: the preset \"LEAD\" is write-protected.");
    EXPECT_TRUE(file.loadFileAsString().contains("<string>kept</string>"));
    EXPECT_EQ(find("LEAD", PresetKind::user), lead);
    EXPECT_EQ(presets.getCurrentPreset(), lead);
}

// A synced folder may bring thousands of new files: the category scan reads them, never the save
// on the message thread.
TEST_F(PresetManagerTest, SavingLeavesTheReadingOfNewFilesToTheCategoryScan)
{
    auto& presets = start();
    // The first scan finishes first, so the 300 files below arrive after it, as files from a sync
    // would.
    waitForCategoryScan();
    constexpr int arrived = 300;
    for (int i = 0; i < arrived; ++i)
        writeUserPreset("Synced " + juce::String(i), {"synced"});
    // Cleared here so that the check at the end shows the second scan raised it.
    presets.presetListChanged = false;

    ASSERT_TRUE(presets.savePreset("Mine", {"Warm"}));
    // What the save wrote is known without reading it back.
    ASSERT_NE(find("MINE", PresetKind::user), nullptr);
    EXPECT_EQ(find("MINE", PresetKind::user)->categories, Strings{"warm"});
    int listedUnread = 0;
    for (int i = 0; i < arrived; ++i)
    {
        const auto* synced = find("SYNCED " + juce::String(i), PresetKind::user);
        ASSERT_NE(synced, nullptr) << i;
        // Counts the listed presets with no categories yet. All 300 must be listed but none of
        // them read.
        listedUnread += synced->categories.empty() ? 1 : 0;
    }
    EXPECT_EQ(listedUnread, arrived);

    waitForCategoryScan();
    for (int i = 0; i < arrived; ++i)
        EXPECT_EQ(find("SYNCED " + juce::String(i), PresetKind::user)->categories, Strings{"synced"}) << i;
    EXPECT_TRUE(presets.presetListChanged);
}

TEST_F(PresetManagerTest, ReScanLeavesNoPointerToADestroyedUserPreset)
{
    writeUserPreset("Lead");
    auto& presets = start();
    presets.loadPreset(find("LEAD", PresetKind::user));

    // Saving rebuilds the user presets, so the old LEAD object is gone. Current and selected must
    // become null rather than keep pointing at it.
    ASSERT_TRUE(presets.savePreset("Another", {}));
    EXPECT_EQ(presets.getCurrentPreset(), nullptr);
    EXPECT_EQ(presets.getSelectedPreset(), nullptr);
}

TEST_F(PresetManagerTest, FavouritesTextIsWrittenInListOrder)
{
    writeUserPreset("My Lead");
    delegate.favourites = "FACTORY/RAINBOW\nUSER/MY LEAD\n";
    auto& presets = start();

    // The favourites text follows list order: DEFAULT is written under ALL, then the user preset,
    // then the factory one.
    find("DEFAULT", PresetKind::defaultState)->setFavourite(true);
    // An empty answer means the delegate kept the text.
    EXPECT_EQ(presets.saveFavourites(), "");
    EXPECT_EQ(delegate.favourites, "ALL/DEFAULT\nUSER/MY LEAD\nFACTORY/RAINBOW\n");

    // Unstarring everything stores an empty text.
    for (auto* preset : presets.getPresets())
        preset->setFavourite(false);
    presets.saveFavourites();
    EXPECT_EQ(delegate.favourites, "");
}

// Only what was starred or unstarred here changes what is kept: another instance's stars stay,
// and show here once saved.
TEST_F(PresetManagerTest, SavingChangesOnlyTheStarsChangedHere)
{
    auto& presets = start();
    // The stored text changes behind this manager's back, as another instance would change it.
    // Only SPACEY is starred here.
    delegate.favourites = "FACTORY/BRIGHT\nPACK/ELSEWHERE\n";
    find("SPACEY", PresetKind::factory)->setFavourite(true);
    const int storedBefore = delegate.storedFavourites;

    presets.saveFavourites();
    // The saved text keeps the other instance's lines and adds SPACEY. BRIGHT, starred elsewhere,
    // is now starred here too.
    EXPECT_EQ(delegate.favourites, "FACTORY/BRIGHT\nFACTORY/SPACEY\nPACK/ELSEWHERE\n");
    EXPECT_TRUE(find("BRIGHT", PresetKind::factory)->favourite);

    presets.saveFavourites();
    // Only the first save stored anything, because the second had no change to store.
    EXPECT_EQ(delegate.storedFavourites, storedBefore + 1) << "nothing changed, nothing to store";
}

// A star the owner could not keep goes back, and the reason is handed on for the user.
TEST_F(PresetManagerTest, AStarThatCannotBeKeptGoesBack)
{
    auto& presets = start();
    delegate.favourites = "FACTORY/BRIGHT\n";
    presets.applyFavourites(delegate.favourites);
    // With refuseFavourites set, the delegate refuses the text and answers "refused". Both changes
    // made here must then be undone.
    delegate.refuseFavourites = true;
    find("SPACEY", PresetKind::factory)->setFavourite(true);
    find("BRIGHT", PresetKind::factory)->setFavourite(false);

    EXPECT_EQ(presets.saveFavourites(), "refused");
    EXPECT_FALSE(find("SPACEY", PresetKind::factory)->favourite);
    // Undoing the star also takes FAVOURITES out of SPACEY's folders.
    EXPECT_EQ(find("SPACEY", PresetKind::factory)->folders, (Strings{"ALL", "FACTORY"}));
    EXPECT_TRUE(find("BRIGHT", PresetKind::factory)->favourite);
    EXPECT_EQ(delegate.favourites, "FACTORY/BRIGHT\n");
}

TEST_F(PresetManagerTest, FavouritesTextMarksOnlyWellFormedLines)
{
    writeUserPreset("My Lead");
    auto& presets = start();
    presets.applyFavourites("FACTORY/EYES\n");

    // A later text replaces the earlier marks, which is why EYES is unstarred. The blank line, the
    // line without a slash and the line with two slashes are skipped.
    presets.applyFavourites("USER/MY LEAD\n\nFACTORY/RAINBOW\nno slash\nA/B/C\n");

    std::vector<juce::String> favourites;
    for (const auto* preset : presets.getPresets())
        if (preset->favourite)
            favourites.push_back(preset->name);
    EXPECT_EQ(favourites, (Strings{"MY LEAD", "RAINBOW"}));
    EXPECT_EQ(find("EYES", PresetKind::factory)->folders, (Strings{"ALL", "FACTORY"}));
    // A starred preset gains FAVOURITES among its folders.
    EXPECT_EQ(find("MY LEAD", PresetKind::user)->folders, (Strings{"ALL", "USER", "FAVOURITES"}));
}

TEST_F(PresetManagerTest, FavouritesNeedTheRightDirectoryAndExactCase)
{
    writeUserPreset("Rainbow");
    auto& presets = start();
    // A line stars only the preset in the named directory, and names must match exactly: "eyes"
    // stars nothing.
    presets.applyFavourites("USER/RAINBOW\nFACTORY/eyes\n");

    EXPECT_TRUE(find("RAINBOW", PresetKind::user)->favourite);
    EXPECT_FALSE(find("RAINBOW", PresetKind::factory)->favourite);
    EXPECT_FALSE(find("EYES", PresetKind::factory)->favourite);
}

TEST_F(PresetManagerTest, QuotedLineFeedsDoNotSplitLines)
{
    auto& presets = start();
    // The quoted line feed keeps the text together as one line, which names no preset, so nothing
    // is starred.
    presets.applyFavourites("FACTORY/\"EYES\nFACTORY/RAINBOW\"\n");
    for (const auto* preset : presets.getPresets())
        EXPECT_FALSE(preset->favourite) << preset->name;
}

TEST_F(PresetManagerTest, SavingRestoresTheFavouritesOfTheNewUserPresets)
{
    writeUserPreset("My Lead");
    auto& presets = start();
    delegate.favourites = "USER/MY LEAD\n";
    presets.applyFavourites(delegate.favourites);

    // Saving rebuilds the user presets, and the new objects must get their stars back from the
    // stored text.
    ASSERT_TRUE(presets.savePreset("Second", {}));
    EXPECT_TRUE(find("MY LEAD", PresetKind::user)->favourite);
}

TEST_F(PresetManagerTest, DeferredSortRunsOnceAndRaisesListChanged)
{
    auto& presets = start();
    // Set on the delegate without applyFavourites, so only the restore done by the sort can star
    // EYES.
    delegate.favourites = "FACTORY/EYES\n";
    const int restoresBefore = delegate.restoredFavourites;

    presets.sortPresetListIfNeeded();
    EXPECT_FALSE(presets.presetListNeedsSort);
    EXPECT_TRUE(presets.presetListChanged);
    EXPECT_EQ(delegate.restoredFavourites, restoresBefore + 1);
    EXPECT_TRUE(find("EYES", PresetKind::factory)->favourite);

    presets.presetListChanged = false;
    // The second call has nothing to do: it raises no flag and reads no favourites.
    presets.sortPresetListIfNeeded();
    EXPECT_FALSE(presets.presetListChanged);
    EXPECT_EQ(delegate.restoredFavourites, restoresBefore + 1);
}

TEST_F(PresetManagerTest, CategoryScanThreadRefreshesUserPresetCategories)
{
    const auto file = writeUserPreset("Lead", {"old"});
    auto& presets = start();
    auto* lead = find("LEAD", PresetKind::user);
    // A stale value set by hand. The scan must replace it with what the file holds.
    lead->categories = {"stale"};

    waitForCategoryScan();
    EXPECT_EQ(lead->categories, Strings{"old"});
    EXPECT_TRUE(presets.presetListChanged);
    // DEFAULT has no file, so the scan leaves its categories empty.
    EXPECT_TRUE(presets.getPresets().front()->categories.empty());
}

// Making an instance reads no preset file: the category scan reads the user presets'
// categories afterwards, and a file that changed is read again.
TEST_F(PresetManagerTest, UserPresetCategoriesArriveWithTheScanAndFollowTheFile)
{
    writeUserPreset("Warm One", {"warm"});
    // Right after creation the preset is listed but has no categories. They arrive only with the
    // scan.
    auto& first = start("");
    EXPECT_NE(find("WARM ONE", PresetKind::user), nullptr);
    EXPECT_TRUE(find("WARM ONE", PresetKind::user)->categories.empty());
    waitForCategoryScan();
    EXPECT_EQ(find("WARM ONE", PresetKind::user)->categories, Strings{"warm"});
    first.selectedCategories = {"warm"};
    EXPECT_EQ(namesOf(first.getFilteredPresets()), Strings{"WARM ONE"});

    // Each start makes a new manager that lists the file again and scans it again.
    start("");
    waitForCategoryScan();
    EXPECT_EQ(find("WARM ONE", PresetKind::user)->categories, Strings{"warm"});

    // The file is rewritten with another category. The next scan must read the new one, not a
    // remembered one.
    writeUserPreset("Warm One", {"cold"});
    start("");
    waitForCategoryScan();
    EXPECT_EQ(find("WARM ONE", PresetKind::user)->categories, Strings{"cold"});
}

TEST_F(PresetManagerTest, SharedPacksProvidePresetsWhenChosenAsSourceWithCategoriesFromTheScanThread)
{
    // Shared packs are folders below the shared data path. A folder name becomes an upper-case
    // directory, with or without packInfo.plist.
    const auto pack = sharedData().getChildFile("ZEFRIN/ZEFRIN Chorus/Presets/My Pack");
    writeFile(pack.getChildFile("Glass.chprs"), presetDocument({"Bright"}, {{"DryWet", 70}}));
    // ZefrinPack set to true in packInfo is what marks the pack as a maker pack.
    writeFile(pack.getChildFile("packInfo.plist"),
              "<plist><dict><key>PackName</key><string>Mine</string><key>ZefrinPack</key><true/></dict></plist>");
    writeFile(sharedData().getChildFile("ZEFRIN/ZEFRIN Chorus/Presets/Other/Stone.chprs"), presetDocument({}));
    {
        // The block closes the output stream so the image is fully written before start reads it.
        juce::Image image(juce::Image::ARGB, 4, 3, true);
        juce::FileOutputStream out(pack.getChildFile("packImage.png"));
        ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, out));
    }

    auto& presets = start("", PresetSource::sharedPackFolder);

    Strings directoryNames;
    for (const auto* directory : presets.getDirectories())
        directoryNames.push_back(directory->name);
    EXPECT_EQ(directoryNames, (Strings{"ALL", "USER", "FAVOURITES", "MY PACK", "OTHER"}));
    const auto* myPack = presets.getDirectories()[3];
    EXPECT_TRUE(myPack->packInfo.isMakerPack);
    EXPECT_EQ(myPack->packInfo.packName, "Mine");
    EXPECT_EQ(myPack->packImage.getWidth(), 4);

    auto* glass = find("GLASS", PresetKind::pack);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->folders, (Strings{"ALL", "MY PACK"}));
    // Like user presets, pack presets get their categories only from the scan.
    EXPECT_TRUE(glass->categories.empty());
    waitForCategoryScan();
    EXPECT_EQ(glass->categories, Strings{"bright"});

    ASSERT_TRUE(presets.loadPreset(glass));
    EXPECT_EQ(valueOf(delegate.state, "DryWet"), "70");
}

TEST(CategoryScanThread, StopsAfterThePresetItIsOnWhenAskedTo)
{
    // 1000 items with no path, so a scan that ignored stop would visit more than one.
    std::vector<CategoryScan::Item> items(1000, CategoryScan::Item{0, {}, false});
    CategoryScan scan(items, {});
    // Asked before it starts, so the answer does not depend on how far the task got meanwhile.
    scan.stop();
    scan.start();
    // hasFinished is true straight after this second stop, so stop waits for the task to end. One
    // item is visited even though the stop came first.
    scan.stop();
    EXPECT_EQ(scan.getNumVisited(), 1);
    EXPECT_TRUE(scan.hasFinished());
}

TEST(CategoryScanThread, MakesOnePassAndReadsOnlyPresetsWithoutFixedCategories)
{
    TemporaryFolder folder;
    const auto file = ManagerFixtureBase::writeFile(folder.get().getChildFile("A.chprs"),
                                                    ManagerFixtureBase::presetDocument({"Pad"}));
    std::atomic<int> notifications{0};
    // Three items: a readable file, the same file marked as having fixed categories, and an item
    // with no path. The second is skipped; the third still gives an empty result.
    CategoryScan scan({{1, file.getFullPathName(), false}, {2, file.getFullPathName(), true}, {3, {}, false}},
                      [&] { ++notifications; });
    scan.start();
    ASSERT_TRUE(test_support::pumpUntil([&scan] { return scan.hasFinished(); }));

    const auto results = scan.takeResults();
    // Two results for the two items read, in item order, with categories in lower case ("Pad"
    // becomes "pad").
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].presetSerialNumber, 1u);
    EXPECT_EQ(results[0].categories, Strings{"pad"});
    EXPECT_EQ(results[1].presetSerialNumber, 3u);
    EXPECT_TRUE(results[1].categories.empty());
    // Visits count all three items, including the skipped one. The callback ran twice, once for
    // each of the two results.
    EXPECT_EQ(scan.getNumVisited(), 3);
    EXPECT_EQ(notifications, 2);
    // takeResults hands results over once; a second call finds none.
    EXPECT_TRUE(scan.takeResults().empty());
}
} // namespace
