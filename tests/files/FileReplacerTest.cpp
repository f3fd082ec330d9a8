#include "files/FileReplacer.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"
#include "support/UserAttributes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const juce::String oldContent = juce::String::repeatedString("the user's old content\n", 40);
const juce::String newContent = juce::String::repeatedString("what replaces it\n", 80);

// Written over the file in place, so that it keeps its mode and inode.
void overwriteInPlace(const juce::File& file, const juce::String& text)
{
    std::ofstream(file.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc) << text.toStdString();
}

mode_t modeOf(const juce::File& file)
{
    struct stat info {};
    ::stat(file.getFullPathName().toRawUTF8(), &info);
    return info.st_mode & 07777;
}

bool isLink(const juce::File& file)
{
    struct stat info {};
    return ::lstat(file.getFullPathName().toRawUTF8(), &info) == 0 && S_ISLNK(info.st_mode);
}

juce::Result replaceWithNewContent(const juce::File& file, const FileReplacer::LinkRule& links = {})
{
    return FileReplacer::replace(file, newContent.toRawUTF8(), newContent.getNumBytesAsUTF8(), links);
}

class FileReplacerTest : public testing::Test
{
protected:
    FileReplacerTest() { overwriteInPlace(file(), oldContent); }
    ~FileReplacerTest() override { ::chmod(folder.get().getFullPathName().toRawUTF8(), 0755); }

    juce::File file() const { return folder.get().getChildFile("kept.file"); }
    // A failed write leaves nothing behind.
    juce::StringArray namesInFolder() const { return namesIn(folder.get()); }

    TemporaryFolder folder{"zefrin-file-replacer"};
};

TEST_F(FileReplacerTest, ReplacesTheContentAndKeepsTheMode)
{
    for (const mode_t mode : {0600, 0640, 0664})
    {
        ASSERT_EQ(::chmod(file().getFullPathName().toRawUTF8(), mode), 0);
        ASSERT_TRUE(replaceWithNewContent(file()));
        EXPECT_EQ(file().loadFileAsString(), newContent);
        EXPECT_EQ(modeOf(file()), mode);
    }
    EXPECT_EQ(namesInFolder(), juce::StringArray("kept.file"));
}

// A link (into a dotfiles or sync folder, relative or not, through another link) stays a link;
// the file it names takes the content.
TEST_F(FileReplacerTest, WritesThroughLinksToTheirTarget)
{
    const auto elsewhere = folder.get().getChildFile("dotfiles");
    ASSERT_TRUE(elsewhere.createDirectory());
    const auto target = elsewhere.getChildFile("real.file");
    overwriteInPlace(target, oldContent);
    ASSERT_EQ(::chmod(target.getFullPathName().toRawUTF8(), 0600), 0);

    // ".." after a linked folder is the linked folder's parent, as the system reads it.
    ASSERT_TRUE(elsewhere.getChildFile("inner").createDirectory());
    ASSERT_EQ(::symlink("dotfiles/inner", folder.get().getChildFile("sub").getFullPathName().toRawUTF8()), 0);

    const auto viaLink = folder.get().getChildFile("via.link");
    const juce::String relativeLinks[] = {"dotfiles/real.file", target.getFullPathName(), "sub/../real.file"};
    for (const auto& linkedTo : relativeLinks)
    {
        ::unlink(viaLink.getFullPathName().toRawUTF8());
        ASSERT_EQ(::symlink(linkedTo.toRawUTF8(), viaLink.getFullPathName().toRawUTF8()), 0);
        const auto chained = folder.get().getChildFile("chained.link");
        ::unlink(chained.getFullPathName().toRawUTF8());
        ASSERT_EQ(::symlink("via.link", chained.getFullPathName().toRawUTF8()), 0);

        ASSERT_TRUE(replaceWithNewContent(chained)) << linkedTo;
        EXPECT_TRUE(isLink(viaLink));
        EXPECT_TRUE(isLink(chained));
        EXPECT_EQ(target.loadFileAsString(), newContent);
        EXPECT_EQ(modeOf(target), 0600u);
        EXPECT_FALSE(folder.get().getChildFile("real.file").exists());
        overwriteInPlace(target, oldContent);
    }

    // A link to a file not there yet makes the file.
    ASSERT_TRUE(target.deleteFile());
    ASSERT_TRUE(replaceWithNewContent(viaLink));
    EXPECT_TRUE(isLink(viaLink));
    EXPECT_EQ(target.loadFileAsString(), newContent);
}

// Every way the write can fail leaves the old file whole and nothing beside it.
TEST_F(FileReplacerTest, AFailedWriteLeavesTheOldFileWhole)
{
    struct Case
    {
        const char* name;
        const char* reason;
        void (*spoil)(const juce::File& file);
        void (*mend)(const juce::File& file);
    };
    const Case cases[] = {
        {"a write-protected file", "write-protected",
         [](const juce::File& f) { ::chmod(f.getFullPathName().toRawUTF8(), 0444); },
         [](const juce::File& f) { ::chmod(f.getFullPathName().toRawUTF8(), 0644); }},
        // Read-only by its mode, which counts for the superuser too.
        {"a write-protected folder", "write-protected folder",
         [](const juce::File& f) { ::chmod(f.getParentDirectory().getFullPathName().toRawUTF8(), 0555); },
         [](const juce::File& f) { ::chmod(f.getParentDirectory().getFullPathName().toRawUTF8(), 0755); }},
        {"a loop of links", "loop",
         [](const juce::File& f) {
             ::rename(f.getFullPathName().toRawUTF8(), (f.getFullPathName() + ".saved").toRawUTF8());
             ::symlink(f.getFileName().toRawUTF8(), f.getFullPathName().toRawUTF8());
         },
         [](const juce::File& f) {
             ::unlink(f.getFullPathName().toRawUTF8());
             ::rename((f.getFullPathName() + ".saved").toRawUTF8(), f.getFullPathName().toRawUTF8());
         }},
        // The framework's string made of such a name would run past its buffer.
        {"a link to a name that is not valid text", "not valid text",
         [](const juce::File& f) {
             ::rename(f.getFullPathName().toRawUTF8(), (f.getFullPathName() + ".saved").toRawUTF8());
             ::symlink("\x80 a name that runs on past the rounding of a short text", f.getFullPathName().toRawUTF8());
         },
         [](const juce::File& f) {
             ::unlink(f.getFullPathName().toRawUTF8());
             ::rename((f.getFullPathName() + ".saved").toRawUTF8(), f.getFullPathName().toRawUTF8());
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.spoil(file());
        const auto result = replaceWithNewContent(file());
        c.mend(file());
        EXPECT_TRUE(result.failed());
        EXPECT_TRUE(result.getErrorMessage().contains(c.reason)) << result.getErrorMessage();
        EXPECT_EQ(file().loadFileAsString(), oldContent);
        EXPECT_EQ(namesInFolder(), juce::StringArray("kept.file"));
    }

    // A full disk or a quota: the write itself fails, not the rename.
    {
        const test_support::FileSizeLimit limit(512);
        const auto result = replaceWithNewContent(file());
        EXPECT_TRUE(result.failed());
        EXPECT_TRUE(result.getErrorMessage().contains("could not be written")) << result.getErrorMessage();
    }
    EXPECT_EQ(file().loadFileAsString(), oldContent);
    EXPECT_EQ(namesInFolder(), juce::StringArray("kept.file"));

    // Something that is not a file keeps its place.
    ASSERT_TRUE(file().deleteFile());
    ASSERT_TRUE(file().createDirectory());
    ASSERT_TRUE(file().getChildFile("inside").replaceWithText("kept"));
    const auto refused = replaceWithNewContent(file());
    EXPECT_TRUE(refused.getErrorMessage().contains("not a regular file")) << refused.getErrorMessage();
    EXPECT_EQ(file().getChildFile("inside").loadFileAsString(), "kept");
}

TEST_F(FileReplacerTest, KeepingAsideKeepsTheBytesUnderAFreeName)
{
    const auto first = FileReplacer::keepAside(file(), ".unreadable");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->getFileName(), "kept.file.unreadable");
    EXPECT_EQ(first->loadFileAsString(), oldContent);
    ASSERT_TRUE(FileReplacer::replace(file(), "second", 6).wasOk());
    EXPECT_EQ(first->loadFileAsString(), oldContent);

    const auto second = FileReplacer::keepAside(file(), ".unreadable");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->getFileName(), "kept.file.unreadable-2");
    EXPECT_EQ(second->loadFileAsString(), "second");
    EXPECT_EQ(first->loadFileAsString(), oldContent);
}

const FileReplacer::LinkRule presetLinks{".chprs", "a preset"};

// A link from the file to a target the case makes; what the write must do with it.
struct LinkCase
{
    const char* name;
    const char* target;
    bool makeTargetAFolder;
    bool targetExists;
    const char* refusal; // nullptr: written through
};

// A preset file may lead a save only into another preset file; the settings file's rule (any
// target) is the one WritesThroughLinksToTheirTarget checks.
TEST_F(FileReplacerTest, LinksLeadAWriteOnlyWhereTheFileKindAllows)
{
    const LinkCase cases[] = {
        {"another preset file", "other/Warm.chprs", false, true, nullptr},
        {"a preset file named in capitals", "other/WARM.CHPRS", false, true, nullptr},
        {"a file of the user's", "other/.bashrc", false, true, "is a link to a file that is not a preset"},
        {"a preset name not there", "other/Missing.chprs", false, false, "is a link to a missing file"},
        {"a folder named like a preset", "other/Folder.chprs", true, true, "is a link to a file that is not a preset"},
    };
    const auto other = folder.get().getChildFile("other");
    ASSERT_TRUE(other.createDirectory());
    const auto link = folder.get().getChildFile("Cool.chprs");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto target = folder.get().getChildFile(c.target);
        if (c.makeTargetAFolder)
            ASSERT_TRUE(target.createDirectory());
        else if (c.targetExists)
            overwriteInPlace(target, oldContent);
        ::unlink(link.getFullPathName().toRawUTF8());
        ASSERT_EQ(::symlink(target.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

        const auto result = replaceWithNewContent(link, presetLinks);
        EXPECT_TRUE(isLink(link));
        if (c.refusal == nullptr)
        {
            EXPECT_TRUE(result.wasOk()) << result.getErrorMessage();
            EXPECT_EQ(target.loadFileAsString(), newContent);
            continue;
        }
        EXPECT_EQ(result.getErrorMessage(), c.refusal);
        EXPECT_EQ(FileReplacer::refusalFor(link, presetLinks), c.refusal);
        if (c.makeTargetAFolder)
            EXPECT_TRUE(target.isDirectory());
        else
            EXPECT_EQ(target.existsAsFile() ? target.loadFileAsString() : "nothing",
                      c.targetExists ? oldContent : "nothing");
        // Without a rule of its kind the file goes where the link leads, as the settings file does.
        if (c.targetExists && !c.makeTargetAFolder)
        {
            EXPECT_TRUE(replaceWithNewContent(link));
        }
    }
}

// A new file appears whole or not at all, and never in place of anything that has its name.
TEST_F(FileReplacerTest, ANewFileAppearsWholeOrNotAtAll)
{
    const auto fresh = folder.get().getChildFile("fresh.file");
    ASSERT_TRUE(FileReplacer::create(fresh, newContent.toRawUTF8(), newContent.getNumBytesAsUTF8()));
    EXPECT_EQ(fresh.loadFileAsString(), newContent);

    const auto elsewhere = folder.get().getChildFile("elsewhere");
    const auto dangling = folder.get().getChildFile("dangling.file");
    ASSERT_EQ(::symlink(elsewhere.getFullPathName().toRawUTF8(), dangling.getFullPathName().toRawUTF8()), 0);
    const auto aFolder = folder.get().getChildFile("folder.file");
    ASSERT_TRUE(aFolder.createDirectory());
    const std::pair<juce::File, const char*> taken[] = {
        {file(), "was made by another program in the meantime"},
        {dangling, "is a link to a missing file"},
        {aFolder, "is not a regular file"},
    };
    for (const auto& [name, reason] : taken)
    {
        SCOPED_TRACE(name.getFileName());
        const auto result = FileReplacer::create(name, newContent.toRawUTF8(), newContent.getNumBytesAsUTF8());
        EXPECT_EQ(result.getErrorMessage(), reason);
    }
    EXPECT_EQ(file().loadFileAsString(), oldContent);
    EXPECT_FALSE(elsewhere.exists());

    // A full disk: no file, and no sibling.
    const auto limited = folder.get().getChildFile("limited.file");
    {
        const test_support::FileSizeLimit limit(512);
        const auto result = FileReplacer::create(limited, newContent.toRawUTF8(), newContent.getNumBytesAsUTF8());
        EXPECT_TRUE(result.getErrorMessage().contains("could not be written")) << result.getErrorMessage();
    }
    EXPECT_EQ(namesInFolder(),
              juce::StringArray({"dangling.file", "folder.file", "fresh.file", "kept.file"}));
}

// Another instance may make the file between the look and the publishing: the sibling then
// leaves, and that file stays as it was made.
TEST_F(FileReplacerTest, ASiblingNeverTakesTheNameOfAFileMadeMeanwhile)
{
    const auto fresh = folder.get().getChildFile("fresh.file");
    {
        HiddenSibling sibling(fresh);
        ASSERT_TRUE(sibling.isOpen());
        ASSERT_TRUE(sibling.writeAll(newContent.toRawUTF8(), newContent.getNumBytesAsUTF8()));
        ASSERT_TRUE(sibling.flushToDisk());
        overwriteInPlace(fresh, oldContent);
        EXPECT_FALSE(sibling.becomeNewFile());
        EXPECT_EQ(errno, EEXIST);
    }
    EXPECT_EQ(fresh.loadFileAsString(), oldContent);
    EXPECT_EQ(namesInFolder(), juce::StringArray({"fresh.file", "kept.file"}));
}

// What a writer killed in the middle of a write leaves: its sibling, marked, held by nobody. A
// second name keeps the sibling while its writer goes, then gives it its own name back.
juce::File abandonedSibling(const juce::File& file)
{
    const auto folder = file.getParentDirectory();
    const auto keeper = folder.getChildFile("keeps the sibling while its writer goes");
    juce::File sibling;
    {
        const auto before = namesIn(folder);
        HiddenSibling writer(file);
        EXPECT_TRUE(writer.isOpen());
        for (const auto& name : namesIn(folder))
            if (!before.contains(name))
                sibling = folder.getChildFile(name);
        EXPECT_EQ(::link(sibling.getFullPathName().toRawUTF8(), keeper.getFullPathName().toRawUTF8()), 0);
    }
    EXPECT_EQ(::rename(keeper.getFullPathName().toRawUTF8(), sibling.getFullPathName().toRawUTF8()), 0);
    return sibling;
}

// What a killed writer left beside files of the kind goes with the next write; a sibling its
// writer still holds, and everything no writer made (named like a sibling or not), stays. A file
// system that keeps no writer's mark keeps every leftover.
TEST_F(FileReplacerTest, AbandonedSiblingsGoWithTheNextWriteAndHeldOnesStay)
{
    const bool marked = test_support::keepsUserAttributes(folder.get());
    struct Leftover
    {
        const char* name;
        enum { file, folder, link } kind;
    };
    const Leftover othersFiles[] = {
        {".My notes.chprs~cafebabe", Leftover::file},
        {".notes.txt~01234567", Leftover::file},
        {"Visible.chprs~01234567", Leftover::file},
        {".Short.chprs~0123", Leftover::file},
        {".Tagged.chprs~0123abcg", Leftover::file},
        {".Dir.chprs~01234567", Leftover::folder},
        {".Link.chprs~01234567", Leftover::link},
    };
    for (const auto& leftover : othersFiles)
    {
        const auto path = folder.get().getChildFile(leftover.name);
        if (leftover.kind == Leftover::folder)
            ASSERT_TRUE(path.createDirectory());
        else if (leftover.kind == Leftover::link)
            ASSERT_EQ(::symlink("kept.file", path.getFullPathName().toRawUTF8()), 0);
        else
            overwriteInPlace(path, "half a preset");
    }
    const auto warm = folder.get().getChildFile("Warm.chprs");
    const juce::File writersOwn[] = {abandonedSibling(warm),
                                     abandonedSibling(folder.get().getChildFile("Other Preset.CHPRS"))};
    // Copied under another sibling's name, the mark names another file.
    const auto copied = folder.get().getChildFile(".Copied.chprs~89abcdef");
    ASSERT_EQ(::link(writersOwn[0].getFullPathName().toRawUTF8(), copied.getFullPathName().toRawUTF8()), 0);
    HiddenSibling held(folder.get().getChildFile("Cool.chprs"));
    ASSERT_TRUE(held.isOpen());

    ASSERT_TRUE(replaceWithNewContent(warm));

    const auto names = namesInFolder();
    for (const auto& leftover : othersFiles)
        EXPECT_TRUE(names.contains(leftover.name)) << leftover.name;
    for (const auto& leftover : writersOwn)
        EXPECT_EQ(leftover.exists(), !marked) << leftover.getFileName();
    EXPECT_TRUE(copied.exists());
    EXPECT_EQ(names.size(), 2 + 7 + 2 + (marked ? 0 : 2)) << names.joinIntoString(", ");
    EXPECT_TRUE(names[0].startsWith(".Cool.chprs~")) << "the held sibling stays";
    EXPECT_TRUE(names.contains("Warm.chprs"));
    EXPECT_EQ(warm.loadFileAsString(), newContent);
}
} // namespace
