#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

struct stat;

// One version of a file on disk: where it lives, its size and when its contents or attributes
// last changed. Equal stamps mean the same bytes as far as anything short of reading can tell.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && modifiedNanoseconds == other.modifiedNanoseconds && changedNanoseconds == other.changedNanoseconds;
    }
    bool operator!=(const FileStamp& other) const { return !(*this == other); }

    static FileStamp of(const struct stat& info);
};

// The one way a file from outside the process (a preset, a pack, the settings file, a dropped
// sample) is opened. Other programs, sync tools and damaged disks put what they like there, so
// nothing about it is trusted: only a regular file (after following links) is opened, never a
// FIFO or device, and without blocking; what was opened is looked at again, since the path may
// now name something else; and its size is checked before anything is read.
namespace OutsideFile
{
enum class Problem
{
    none,
    missing,
    notAFile,   // a folder, FIFO, device or socket
    unreadable, // no read permission for anyone, or the system refused (or would have blocked)
    empty,
    tooLarge,
    damaged     // for readers of a format: the bytes are not what the format allows
};

inline constexpr std::int64_t anySize = std::numeric_limits<std::int64_t>::max();

// A regular file opened for reading; closes it on destruction.
class Opened
{
public:
    Opened(int descriptor, const struct stat& info);
    ~Opened();
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

    // Reads from the start of the file up to one byte more than the limit, so that a file that
    // grew past it since it was measured shows as too large; false when the system refused.
    bool readAtMost(std::int64_t limit, std::vector<char>& bytes) const;
    // A stream over the file from its start, owning it from then on.
    static std::unique_ptr<juce::InputStream> intoStream(std::unique_ptr<Opened> file);

    const int descriptor;
    const FileStamp stamp;
};

struct Opening
{
    std::unique_ptr<Opened> file;
    Problem problem = Problem::none;
};

// Opens the file when it is a regular file, readable by somebody, not empty and not larger
// than largestSize; otherwise says why not.
Opening open(const juce::File& file, std::int64_t largestSize = anySize);

struct Reading
{
    std::vector<char> bytes;
    Problem problem = Problem::none;
    // Of the file that was read (valid when it was opened).
    FileStamp stamp;
};

// All bytes of the file, as open allows it, read without ever holding more than largestSize + 1.
Reading read(const juce::File& file, std::int64_t largestSize);
} // namespace OutsideFile
