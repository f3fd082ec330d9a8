/*
 * Unit tests fix the preset model's rules: a Preset adds itself to its PresetDirectory's presets
 * list when built and leaves it when destroyed, folder lists follow from kind and favourite state,
 * presets and directories have strict sort orders, and PresetText turns file names into upper-case
 * preset names. Each test declares its directories before the presets that point at them, so the
 * presets are destroyed first.
 */
#include "presets/Preset.h"
#include "presets/PresetDirectory.h"
#include "presets/PresetText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
using Folders = std::vector<juce::String>;

TEST(PresetModel, PresetListsItselfInItsDirectoryForItsLifetime)
{
    PresetDirectory factory(DirectoryKind::pack, "FACTORY");
    auto first = std::make_unique<Preset>("A", &factory, Folders{"FACTORY"}, Folders{});
    auto second = std::make_unique<Preset>("B", &factory, Folders{"FACTORY"}, Folders{});
    // Registration follows construction order, so the list holds the two pointers in creation
    // order.
    ASSERT_EQ(factory.presets, (std::vector<Preset*>{first.get(), second.get()}));

    // Destroying one preset removes only its own pointer and leaves the other in place.
    first.reset();
    EXPECT_EQ(factory.presets, (std::vector<Preset*>{second.get()}));
}

TEST(PresetModel, DefaultPresetNamesAllButIsNotListedThere)
{
    PresetDirectory all(DirectoryKind::all, "anything");
    auto listed = std::make_unique<Preset>("X", &all, Folders{}, Folders{});
    auto defaultPreset = Preset::createDefaultPreset(&all);

    EXPECT_EQ(defaultPreset->name, "DEFAULT");
    EXPECT_EQ(defaultPreset->kind, PresetKind::defaultState);
    EXPECT_EQ(defaultPreset->directory, &all);
    // The default preset's folders hold just ALL, even though it was given a directory.
    EXPECT_EQ(defaultPreset->folders, Folders{"ALL"});
    defaultPreset.reset();
    // After the default preset is gone, the list holds only the preset that was built with the
    // constructor.
    EXPECT_EQ(all.presets, (std::vector<Preset*>{listed.get()}));
}

TEST(PresetModel, UserPresetKeepsItsFileAndFolders)
{
    PresetDirectory user(DirectoryKind::user, "");
    const juce::File file("/somewhere/My Lead.chprs");
    auto preset = Preset::createUserPreset("MY LEAD", &user, {"warm"}, file);

    EXPECT_EQ(preset->kind, PresetKind::user);
    EXPECT_EQ(preset->path, file.getFullPathName());
    // User presets get ALL and USER as folders whatever the directory's name, which is empty here.
    EXPECT_EQ(preset->folders, (Folders{"ALL", "USER"}));
    EXPECT_EQ(preset->categories, Folders{"warm"});
    // A file-backed user preset carries archive entry index -1.
    EXPECT_EQ(preset->archiveEntryIndex, -1);
    EXPECT_FALSE(preset->favourite);
}

TEST(PresetModel, FavouriteFlagAddsAndRemovesTheFavouritesFolder)
{
    PresetDirectory factory(DirectoryKind::pack, "FACTORY");
    Preset preset("RAINBOW", &factory, Folders{"FACTORY"}, Folders{});

    preset.setFavourite(true);
    // Repeated calls are not deduplicated: two calls append FAVOURITES twice, yet the single false
    // below removes both. ALL also comes first, though the preset was built with only FACTORY.
    preset.setFavourite(true);
    EXPECT_TRUE(preset.favourite);
    EXPECT_EQ(preset.folders, (Folders{"ALL", "FACTORY", "FAVOURITES", "FAVOURITES"}));

    preset.setFavourite(false);
    EXPECT_FALSE(preset.favourite);
    EXPECT_EQ(preset.folders, (Folders{"ALL", "FACTORY"}));
}

TEST(PresetModel, PresetsSortDefaultFirstThenByCodePoint)
{
    PresetDirectory all(DirectoryKind::all, "");
    PresetDirectory factory(DirectoryKind::pack, "FACTORY");
    std::vector<std::unique_ptr<Preset>> owned;
    // The BRIGHT names check prefixes: BRIGHT comes before BRIGHT NOISE, and that comes before
    // BRIGHTENER, since space (0x20) is below 'E' (0x45). '0' comes before 'A'. The UTF-8 escaped
    // name sorts after Z by code point.
    for (const char* name : {"BRIGHTENER", "A", "BRIGHT NOISE", "0", "BRIGHT", "\xc3\x89TOILE", "Z"})
    {
        owned.push_back(std::make_unique<Preset>(juce::String::fromUTF8(name), &factory, Folders{}, Folders{}));
        owned.back()->kind = PresetKind::factory;
    }
    // The default preset is added last, yet the sort must put it first.
    owned.push_back(Preset::createDefaultPreset(&all));

    std::vector<Preset*> list;
    for (auto& preset : owned)
        list.push_back(preset.get());
    std::sort(list.begin(), list.end(), Preset::sortsBefore);

    std::vector<juce::String> names;
    for (const auto* preset : list)
        names.push_back(preset->name);
    EXPECT_EQ(names, (Folders{"DEFAULT", "0", "A", "BRIGHT", "BRIGHT NOISE", "BRIGHTENER", "Z",
                              juce::String::fromUTF8("\xc3\x89TOILE")}));
}

TEST(PresetModel, PresetsOfEqualNameAreEquivalent)
{
    PresetDirectory factory(DirectoryKind::pack, "FACTORY");
    PresetDirectory user(DirectoryKind::user, "");
    Preset factoryPreset("RAINBOW", &factory, Folders{}, Folders{});
    factoryPreset.kind = PresetKind::factory;
    auto userPreset = Preset::createUserPreset("RAINBOW", &user, {}, juce::File("/x/Rainbow.chprs"));

    EXPECT_FALSE(Preset::sortsBefore(&factoryPreset, userPreset.get()));
    // Neither preset sorts before the other, so kind breaks no ties and std::sort may put them in
    // either order.
    EXPECT_FALSE(Preset::sortsBefore(userPreset.get(), &factoryPreset));
}

// Each case names a pair whose first directory must sort strictly before the second.
struct DirectoryOrderCase
{
    int firstKind;
    bool firstIsMaker;
    const char* firstName;
    int secondKind;
    bool secondIsMaker;
    const char* secondName;
};

class DirectoryOrder : public testing::TestWithParam<DirectoryOrderCase>
{
};

TEST_P(DirectoryOrder, FirstSortsBeforeSecond)
{
    const auto& c = GetParam();
    PresetDirectory first(c.firstKind, c.firstName);
    PresetDirectory second(c.secondKind, c.secondName);
    first.packInfo.isMakerPack = c.firstIsMaker;
    second.packInfo.isMakerPack = c.secondIsMaker;

    EXPECT_TRUE(PresetDirectory::sortsBefore(&first, &second));
    // Checking both directions shows a strict order rather than a tie.
    EXPECT_FALSE(PresetDirectory::sortsBefore(&second, &first));
}

// The cases chain all, user and favourites before any pack. A maker pack comes before a non-maker
// pack even when its name is later (Z before A). Packs of equal maker status order by name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DirectoryOrder,
    testing::Values(DirectoryOrderCase{DirectoryKind::all, false, "", DirectoryKind::user, false, ""},
                    DirectoryOrderCase{DirectoryKind::user, false, "", DirectoryKind::favourites, false, ""},
                    DirectoryOrderCase{DirectoryKind::favourites, false, "", DirectoryKind::pack, true, "A"},
                    DirectoryOrderCase{DirectoryKind::pack, true, "Z", DirectoryKind::pack, false, "A"},
                    DirectoryOrderCase{DirectoryKind::pack, false, "A", DirectoryKind::pack, false, "B"},
                    DirectoryOrderCase{DirectoryKind::pack, true, "A", DirectoryKind::pack, true, "B"}));

TEST(PresetModel, BuiltInDirectoriesTakeTheirFixedNames)
{
    // The built-in kinds ignore the name they are given. Only a pack keeps it.
    EXPECT_EQ(PresetDirectory(DirectoryKind::all, "x").name, "ALL");
    EXPECT_EQ(PresetDirectory(DirectoryKind::user, "x").name, "USER");
    EXPECT_EQ(PresetDirectory(DirectoryKind::favourites, "x").name, "FAVOURITES");
    EXPECT_EQ(PresetDirectory(DirectoryKind::pack, "x").name, "x");
}

TEST(PresetModel, PackFolderGivesAnUpperCaseDirectory)
{
    const juce::File folder("/shared/ZEFRIN/ZEFRIN Chorus/Presets/My Pack");
    PresetDirectory pack(folder);

    // A pack's name is its folder's last path part in upper case.
    EXPECT_EQ(pack.name, "MY PACK");
    EXPECT_EQ(pack.path, folder.getFullPathName());
    EXPECT_EQ(pack.isDirectory, 1);
    EXPECT_EQ(pack.packInfo.directoryKind, DirectoryKind::pack);
}

struct FileNameCase
{
    const char* fileName;
    const char* presetName;
};

class PresetNameOfFile : public testing::TestWithParam<FileNameCase>
{
};

TEST_P(PresetNameOfFile, IsTheUpperCaseNameBeforeTheLastDot)
{
    // The folder is fixed, so only the file name decides the result.
    const auto file = juce::File("/presets").getChildFile(GetParam().fileName);
    EXPECT_EQ(PresetText::presetNameOf(file), juce::String::fromUTF8(GetParam().presetName));
}

INSTANTIATE_TEST_SUITE_P(Cases, PresetNameOfFile,
                         testing::Values(FileNameCase{"My Lead.chprs", "MY LEAD"},
                                         FileNameCase{"v1.2 pad.chprs", "V1.2 PAD"},
                                         FileNameCase{"noextension", "NOEXTENSION"},
                                         FileNameCase{"\xc3\xa9t\xc3\xa9.chprs", "\xc3\x89T\xc3\x89"}));
} // namespace
