#include "PresetFileReader.h"

#include "PropertyList.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::int64_t nanosecondsOf(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}
} // namespace

FileStamp FileStamp::of(const struct stat& info)
{
    return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), nanosecondsOf(info.st_mtim), nanosecondsOf(info.st_ctim)};
}

namespace PresetFileReader
{
namespace
{

// Checked on the permission bits themselves, so that a file nobody may read is refused for a
// process running as root too.
Problem problemOf(const struct stat& info)
{
    if (!S_ISREG(info.st_mode))
        return Problem::notAFile;
    if ((info.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) == 0)
        return Problem::unreadable;
    if (info.st_size == 0)
        return Problem::empty;
    if (info.st_size > largestFileSize)
        return Problem::tooLarge;
    return Problem::none;
}

class Descriptor
{
public:
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    const int fd;
};

// Up to one byte more than the limit, so that a file that grew past it since it was measured
// shows as too large.
bool readAtMostLimit(int fd, std::int64_t expectedSize, std::vector<char>& bytes)
{
    bytes.resize(static_cast<std::size_t>(expectedSize) + 1);
    std::size_t filled = 0;
    for (;;)
    {
        if (filled == bytes.size())
        {
            if (bytes.size() > static_cast<std::size_t>(largestFileSize))
                break;
            bytes.resize(static_cast<std::size_t>(largestFileSize) + 1);
        }
        const auto got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return true;
}

// UTF-8 (with or without a byte order mark) or UTF-16 with its mark; nothing else is a preset.
bool decodeText(const std::vector<char>& bytes, juce::String& text)
{
    const auto* data = bytes.data();
    const auto size = bytes.size();
    if (size >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian(data)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian(data)))
    {
        text = juce::String::createStringFromData(data, static_cast<int>(size));
        return true;
    }
    std::size_t start = size >= 3 && juce::CharPointer_UTF8::isByteOrderMark(data) ? 3 : 0;
    if (std::memchr(data + start, 0, size - start) != nullptr
        || !juce::CharPointer_UTF8::isValidString(data + start, static_cast<int>(size - start)))
        return false;
    text = juce::String::fromUTF8(data + start, static_cast<int>(size - start));
    return true;
}
} // namespace

Reading read(const juce::File& file)
{
    Reading reading;
    const auto path = file.getFullPathName();
    struct stat info {};
    if (path.isEmpty())
    {
        reading.problem = Problem::missing;
        return reading;
    }
    if (::stat(path.toRawUTF8(), &info) != 0)
    {
        reading.problem = errno == EACCES ? Problem::unreadable : Problem::missing;
        return reading;
    }
    // Looked at before opening: opening a FIFO waits for a writer, opening a device may act.
    if ((reading.problem = problemOf(info)) != Problem::none)
        return reading;

    const Descriptor opened(::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.fd < 0)
    {
        reading.problem = Problem::unreadable;
        return reading;
    }
    // What was opened may no longer be what was looked at.
    if (::fstat(opened.fd, &info) != 0)
    {
        reading.problem = Problem::unreadable;
        return reading;
    }
    if ((reading.problem = problemOf(info)) != Problem::none)
        return reading;
    reading.stamp = FileStamp::of(info);

    std::vector<char> bytes;
    if (!readAtMostLimit(opened.fd, info.st_size, bytes))
        reading.problem = Problem::unreadable;
    else if (bytes.empty())
        reading.problem = Problem::empty;
    else if (static_cast<std::int64_t>(bytes.size()) > largestFileSize)
        reading.problem = Problem::tooLarge;
    if (reading.problem != Problem::none)
        return reading;

    juce::String text;
    if (decodeText(bytes, text))
        reading.document = PropertyList::parseText(text);
    if (reading.document == nullptr)
        reading.problem = Problem::damaged;
    return reading;
}

juce::String explain(Problem problem, const juce::String& presetName)
{
    const auto preset = "The preset \"" + presetName + "\" ";
    switch (problem)
    {
        case Problem::none:
            break;
        case Problem::missing:
            return preset + "is no longer there.";
        case Problem::notAFile:
            return preset + "is not a file and was not loaded.";
        case Problem::unreadable:
            return preset + "cannot be read and was not loaded.";
        case Problem::empty:
            return preset + "is empty and was not loaded.";
        case Problem::tooLarge:
            return preset + "is too large to be a preset and was not loaded.";
        case Problem::damaged:
            return preset + "is damaged and was not loaded.";
    }
    return {};
}
} // namespace PresetFileReader
