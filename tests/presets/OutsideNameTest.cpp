#include "PresetTestSupport.h"

#include "presets/PresetFiles.h"
#include "files/Utf8Check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using namespace presets_test;

// Names as broken sync tools and archives leave them, that no character has: a lead byte without
// its continuation, a lone surrogate, a five-byte form, stray continuation bytes and overlong
// forms, the last two read by the framework as a shorter character or as the end of the text.
// Long ones as well: the framework's string made of these bytes runs past its buffer by what
// follows, and a short name stays inside the buffer's rounding.
const char* const namesThatAreNoText[] = {
    "\xC3\x28",
    "\xED\xA0\x80",
    "\xF8\x88\x80\x80\x80",
    "\x80",
    "Pack\x80tail",
    "\xC0\x80",
    "\xC1\x81Pack",
    "\xE0\x81\x81",
    "\xF0\x80\x80\x80",
    "\x80 Pack whose name runs on past the rounding of a short text",
    "Pack \xC0\x80 whose name runs on past the rounding of a short text",
};

TEST(OutsideNameTest, BecomesTextOnlyWhenItIsValidUtf8)
{
    for (const std::string name : {"Glass", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC 5", "\xF0\x9F\x8E\xB5"})
    {
        const auto text = Utf8Check::toText(name);
        ASSERT_TRUE(text.has_value()) << name;
        EXPECT_EQ(text->toStdString(), name);
    }
    for (const std::string name : namesThatAreNoText)
        EXPECT_FALSE(Utf8Check::toText(name).has_value()) << name;
}

// Entries made with the bytes of their names, which the framework's files cannot name; removed by
// their paths before the temporary folder is, whatever ends the test.
class RawEntries
{
public:
    RawEntries() = default;
    ~RawEntries()
    {
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            if (::unlink(path->c_str()) != 0)
                ::rmdir(path->c_str());
    }
    RawEntries(const RawEntries&) = delete;
    RawEntries& operator=(const RawEntries&) = delete;

    bool makeFolder(const std::string& path)
    {
        if (::mkdir(path.c_str(), 0755) != 0)
            return false;
        paths.push_back(path);
        return true;
    }

    void adopt(const std::string& path) { paths.push_back(path); }

    bool makeFile(const std::string& path, const std::string& content)
    {
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (file < 0)
            return false;
        paths.push_back(path);
        const bool written = ::write(file, content.data(), content.size()) == static_cast<ssize_t>(content.size());
        return ::close(file) == 0 && written;
    }

private:
    std::vector<std::string> paths;
};

class OutsideNameFolders : public ManagerFixtureBase, public testing::Test
{
protected:
    // Last, so these go before the folders that hold them.
    RawEntries raw;
};

// Pack folders and preset files whose names are no text stay out of the lists, untouched; the
// others are listed and load as always.
TEST_F(OutsideNameFolders, NamesThatAreNoTextStayOutOfThePresetLists)
{
    const auto packs = sharedData().getChildFile("ZEFRIN/ZEFRIN Chorus/Presets");
    writeFile(packs.getChildFile("Good/Stone.chprs"), presetDocument({}, {{"DryWet", 40}}));
    const auto document = presetDocument({}, {{"DryWet", 70}}).toStdString();
    for (const std::string name : namesThatAreNoText)
    {
        const auto folder = packs.getFullPathName().toStdString() + "/" + name;
        ASSERT_TRUE(raw.makeFolder(folder)) << name;
        ASSERT_TRUE(raw.makeFile(folder + "/Glass.chprs", document)) << name;
        ASSERT_TRUE(raw.makeFile(packs.getFullPathName().toStdString() + "/Good/" + name + ".chprs", document))
            << name;
    }

    // A link named as a preset, to a preset file whose name is no text.
    const auto good = packs.getFullPathName().toStdString() + "/Good/";
    const std::string linkedName = "\x80 Preset whose name runs on past the rounding of a short text.chprs";
    ASSERT_TRUE(raw.makeFile(good + linkedName, document));
    ASSERT_EQ(::symlink(linkedName.c_str(), (good + "Linked.chprs").c_str()), 0);
    raw.adopt(good + "Linked.chprs");

    auto& presets = start("", PresetSource::sharedPackFolder);

    std::vector<juce::String> directoryNames;
    for (const auto* directory : presets.getDirectories())
        directoryNames.push_back(directory->name);
    EXPECT_EQ(directoryNames, (std::vector<juce::String>{"ALL", "USER", "FAVOURITES", "GOOD"}));
    std::vector<juce::String> packPresets;
    for (auto* preset : presets.getPresets())
        if (preset->kind == PresetKind::pack)
        {
            packPresets.push_back(preset->name);
            ASSERT_TRUE(presets.loadPreset(preset)) << preset->name;
        }
    EXPECT_EQ(packPresets, std::vector<juce::String>{"STONE"});
    EXPECT_EQ(valueOf(delegate.state, "DryWet"), "40");
    EXPECT_EQ(PresetFiles::listFolders(packs).size(), 1u);
}
} // namespace
