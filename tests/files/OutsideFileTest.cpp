// The one opener of files from outside the process, and the preset reader that uses it, driven
// with what other programs can leave at a path.
#include "files/OutsideFile.h"
#include "presets/PresetFileReader.h"
#include "support/OutsideFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace outside_file_test
{
using OutsideFile::Problem;

class OutsideFileTest : public testing::Test
{
protected:
    juce::File in(const char* name) const { return folder.get().getChildFile(name); }

    juce::File writeBytes(const char* name, std::size_t size) const
    {
        const auto file = in(name);
        EXPECT_TRUE(file.create());
        if (size == 0)
            return file;
        juce::MemoryBlock bytes(size);
        bytes.fillWith('x');
        EXPECT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        return file;
    }

    TemporaryFolder folder{"zefrin-outside-file-test"};
};

// Opening a FIFO waits for a writer, a device may never end or may act when opened, and a
// folder is no file: none is opened, by the opener or by the preset reader, whose listing
// filter is not there to screen them when a path comes from elsewhere.
TEST_F(OutsideFileTest, OnlyRegularFilesAreOpened)
{
    const auto fifo = in("pipe.chprs");
    ASSERT_EQ(::mkfifo(fifo.getFullPathName().toRawUTF8(), 0600), 0);
    const juce::File paths[] = {fifo, folder.get(), juce::File("/dev/zero")};
    for (const auto& path : paths)
    {
        SCOPED_TRACE(path.getFullPathName());
        test_support::FifoHangGuard guard(fifo);
        EXPECT_EQ(OutsideFile::open(path).problem, Problem::notAFile);
        EXPECT_EQ(OutsideFile::read(path, 1 << 20).problem, Problem::notAFile);
        EXPECT_EQ(PresetFileReader::read(path).problem, Problem::notAFile);
        EXPECT_FALSE(guard.finish()) << "the FIFO was opened and waited on";
    }
}

TEST_F(OutsideFileTest, EachRefusalIsNamed)
{
    const auto unreadable = writeBytes("unreadable", 10);
    // Checked on the mode bits, so that it holds for root too.
    ASSERT_EQ(::chmod(unreadable.getFullPathName().toRawUTF8(), 0), 0);
    struct Case
    {
        juce::File file;
        Problem problem;
    };
    const Case cases[] = {
        {in("missing"), Problem::missing},
        {in("missing").getChildFile("below"), Problem::missing},
        {writeBytes("empty", 0), Problem::empty},
        {unreadable, Problem::unreadable},
        {writeBytes("one byte too many", 101), Problem::tooLarge},
        {writeBytes("at the limit", 100), Problem::none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file.getFileName());
        const auto reading = OutsideFile::read(c.file, 100);
        EXPECT_EQ(reading.problem, c.problem);
        EXPECT_EQ(reading.bytes.size(), c.problem == Problem::none ? 100u : 0u);
        EXPECT_EQ(OutsideFile::open(c.file, 100).file != nullptr, c.problem == Problem::none);
    }
}

// A file another program holds a lease on, like one swapped for a FIFO after it was looked at,
// would hold a blocking open: the opener is refused at once instead.
TEST_F(OutsideFileTest, AFileWhoseOpenWouldWaitIsRefusedAtOnce)
{
    const auto file = writeBytes("leased", 10);
    test_support::FileLease lease(file);
    ASSERT_TRUE(lease.isHeld());
    EXPECT_EQ(OutsideFile::read(file, 100).problem, Problem::unreadable);
    EXPECT_EQ(PresetFileReader::read(file).problem, Problem::unreadable);
    lease.release();
    EXPECT_EQ(OutsideFile::read(file, 100).problem, Problem::none);
}

// Read through what was opened: the path may name something else by the time it is read.
TEST_F(OutsideFileTest, TheStreamReadsTheOpenedFileWhateverThePathNamesNow)
{
    const auto file = in("sample");
    ASSERT_TRUE(file.replaceWithText("0123456789"));
    auto opening = OutsideFile::open(file);
    ASSERT_EQ(opening.problem, Problem::none);
    ASSERT_TRUE(file.deleteFile());
    ASSERT_EQ(::mkfifo(file.getFullPathName().toRawUTF8(), 0600), 0);

    const auto stream = OutsideFile::Opened::intoStream(std::move(opening.file));
    EXPECT_EQ(stream->getTotalLength(), 10);
    EXPECT_EQ(stream->readEntireStreamAsString(), "0123456789");
    EXPECT_TRUE(stream->isExhausted());
    ASSERT_TRUE(stream->setPosition(4));
    char bytes[3] = {};
    EXPECT_EQ(stream->read(bytes, 3), 3);
    EXPECT_EQ(juce::String(bytes, 3), "456");
}
} // namespace outside_file_test
} // namespace
