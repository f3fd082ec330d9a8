#include "files/FileReplacer.h"
#include "support/FileSizeLimit.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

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

juce::Result replaceWithNewContent(const juce::File& file)
{
    return FileReplacer::replace(file, newContent.toRawUTF8(), newContent.getNumBytesAsUTF8());
}

class FileReplacerTest : public testing::Test
{
protected:
    FileReplacerTest() { overwriteInPlace(file(), oldContent); }
    ~FileReplacerTest() override { ::chmod(folder.get().getFullPathName().toRawUTF8(), 0755); }

    juce::File file() const { return folder.get().getChildFile("kept.file"); }
    // Every name in the folder, hidden ones included: a failed write leaves nothing behind.
    juce::StringArray namesInFolder() const
    {
        juce::StringArray names;
        for (const auto& child : folder.get().findChildFiles(juce::File::findFilesAndDirectories, false, "*",
                                                             juce::File::FollowSymlinks::no))
            names.add(child.getFileName());
        names.sort(false);
        return names;
    }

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

    const auto viaLink = folder.get().getChildFile("via.link");
    const juce::String relativeLinks[] = {"dotfiles/real.file", target.getFullPathName()};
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

TEST_F(FileReplacerTest, MovingAsideKeepsTheBytesUnderAFreeName)
{
    const auto first = FileReplacer::moveAside(file(), ".unreadable");
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->getFileName(), "kept.file.unreadable");
    EXPECT_EQ(first->loadFileAsString(), oldContent);
    EXPECT_FALSE(file().exists());

    overwriteInPlace(file(), "second");
    const auto second = FileReplacer::moveAside(file(), ".unreadable");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->getFileName(), "kept.file.unreadable-2");
    EXPECT_EQ(second->loadFileAsString(), "second");
    EXPECT_EQ(first->loadFileAsString(), oldContent);
}
} // namespace
