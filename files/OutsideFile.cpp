/*
 * Opens files from outside the process through a chain of checks and reads them without trusting
 * their type or size. open looks at the path with stat, refuses it through problemOf before
 * anything is opened, opens without blocking, then checks again with fstat on the descriptor, so
 * the Opened it returns carries the stamp of what was really opened. read builds on open and
 * Opened::readAtMost, and turns any shortfall into a Problem with no bytes; intoStream hands the
 * descriptor to a stream instead. Every read goes through pread at an explicit offset, so the
 * descriptor's own file offset is never used or moved.
 */
#include "OutsideFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::int64_t nanosecondsOf(const timespec& time)
{
    // Whole seconds scaled to nanoseconds plus the nanosecond part: 2 s and 500 ns give
    // 2000000500.
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
} // namespace

FileStamp FileStamp::of(const struct stat& info)
{
    // Device and inode say which file this is; size and both times say which version of it. Each
    // is cast to a fixed width, so the stamp's fields do not depend on the platform's stat types.
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), nanosecondsOf(info.st_mtim), nanosecondsOf(info.st_ctim)};
}

namespace OutsideFile
{
namespace
{
// Checked on the permission bits themselves, so that a file nobody may read is refused for a
// process running as root too.
Problem problemOf(const struct stat& info, std::int64_t largestSize)
{
    // The order decides which problem is reported: a folder is notAFile even when it has no read
    // bits, and a file of size 0 is empty rather than tooLarge.
    if (!S_ISREG(info.st_mode))
        return Problem::notAFile;
    if ((info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        return Problem::unreadable;
    if (info.st_size == 0)
        return Problem::empty;
    // With anySize as the limit this is never true.
    if (info.st_size > largestSize)
        return Problem::tooLarge;
    return Problem::none;
}

// Reads from a descriptor at the stream's own position, so that the file's offset never
// matters.
class DescriptorStream : public juce::InputStream
{
public:
    explicit DescriptorStream(std::unique_ptr<Opened> opened) : file(std::move(opened)) {}

    // The length is the size measured when the file was opened, not its current size.
    juce::int64 getTotalLength() override { return file->stamp.size; }
    bool isExhausted() override { return position >= getTotalLength(); }
    juce::int64 getPosition() override { return position; }
    bool setPosition(juce::int64 newPosition) override
    {
        // Positions outside the file are clamped: -5 becomes 0, and anything past the end becomes
        // the length.
        position = juce::jlimit(juce::int64{0}, getTotalLength(), newPosition);
        return true;
    }
    int read(void* destination, int bytesWanted) override
    {
        if (bytesWanted <= 0)
            return 0;
        for (;;)
        {
            const auto got = ::pread(file->descriptor, destination, static_cast<std::size_t>(bytesWanted),
                                     static_cast<off_t>(position));
            if (got < 0 && errno == EINTR)
                continue;
            // End of file and a refused read both come back as zero bytes read.
            if (got <= 0)
                return 0;
            position += got;
            return static_cast<int>(got);
        }
    }

private:
    const std::unique_ptr<Opened> file;
    juce::int64 position = 0;
};
} // namespace

Opened::Opened(int openedDescriptor, const struct stat& info)
    : descriptor(openedDescriptor), stamp(FileStamp::of(info))
{
}

Opened::~Opened()
{
    ::close(descriptor);
}

bool Opened::readAtMost(std::int64_t limit, std::vector<char>& bytes) const
{
    // One byte more than the limit, so that a file which grew past the limit can be told apart
    // from one exactly at it.
    const auto ceiling = static_cast<std::size_t>(limit) + 1;
    // Starts at the measured size plus one. With a size of 100 and a limit of 1000 the buffer
    // holds 101; pread returns 100 bytes, then 0, and the buffer shrinks to 100. If the file grew
    // to 150, the 101 fill up, the buffer doubles to 202, and it ends at 150.
    bytes.resize(std::min(static_cast<std::size_t>(stamp.size) + 1, ceiling));
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == bytes.size())
        {
            // Stops once limit + 1 bytes are held; the caller takes that size as too large.
            if (bytes.size() >= ceiling)
                break;
            bytes.resize(std::min(bytes.size() * 2, ceiling));
        }
        const auto got = ::pread(descriptor, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        // Zero bytes read means the end of the file.
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

std::unique_ptr<juce::InputStream> Opened::intoStream(std::unique_ptr<Opened> file)
{
    return std::make_unique<DescriptorStream>(std::move(file));
}

Opening open(const juce::File& file, std::int64_t largestSize)
{
    Opening opening;
    const auto path = file.getFullPathName();
    struct stat info {};
    // An empty File has no path to stat, so it is reported as missing.
    if (path.isEmpty())
    {
        opening.problem = Problem::missing;
        return opening;
    }
    if (::stat(path.toRawUTF8(), &info) != 0)
    {
        // EACCES means a folder on the way could not be searched; any other failure counts as
        // missing.
        opening.problem = errno == EACCES ? Problem::unreadable : Problem::missing;
        return opening;
    }
    // Looked at before opening: opening a FIFO waits for a writer, opening a device may act.
    if ((opening.problem = problemOf(info, largestSize)) != Problem::none)
        return opening;

    // Without blocking: the path may name a FIFO by now, or a file another program holds a
    // lease on.
    const int descriptor = ::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
    {
        // ENOENT means the file went away after stat; any other refusal, including EAGAIN from the
        // non-blocking open, counts as unreadable.
        opening.problem = errno == ENOENT ? Problem::missing : Problem::unreadable;
        return opening;
    }
    // What was opened may no longer be what was looked at.
    if (::fstat(descriptor, &info) != 0)
    {
        ::close(descriptor);
        opening.problem = Problem::unreadable;
        return opening;
    }
    // The same checks run on what the descriptor points at, so a path swapped for a FIFO, or a
    // file that grew past the limit, is refused on what was actually opened.
    if ((opening.problem = problemOf(info, largestSize)) != Problem::none)
    {
        ::close(descriptor);
        return opening;
    }
    // From here Opened owns the descriptor and closes it on destruction.
    opening.file = std::make_unique<Opened>(descriptor, info);
    return opening;
}

Reading read(const juce::File& file, std::int64_t largestSize)
{
    Reading reading;
    auto opening = open(file, largestSize);
    if ((reading.problem = opening.problem) != Problem::none)
        return reading;
    reading.stamp = opening.file->stamp;

    // The bytes are checked again because the file may have changed after fstat: one that shrank
    // to nothing is empty, and one that grew returns limit + 1 bytes and is tooLarge.
    if (!opening.file->readAtMost(largestSize, reading.bytes))
        reading.problem = Problem::unreadable;
    else if (reading.bytes.empty())
        reading.problem = Problem::empty;
    else if (static_cast<std::int64_t>(reading.bytes.size()) > largestSize)
        reading.problem = Problem::tooLarge;
    // A Reading with a problem never carries bytes, though its stamp stays set once the file was
    // opened.
    if (reading.problem != Problem::none)
        reading.bytes.clear();
    return reading;
}
} // namespace OutsideFile
