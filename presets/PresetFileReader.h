#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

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

// The one way a preset or pack file is read from disk. Files come from other programs, sync
// tools and damaged disks, so nothing about them is trusted: only a regular file (after
// following links) is opened, never a FIFO or device, and without blocking; its size is checked
// before it is read; and its text is read only in the shape of a property list (PropertyList).
namespace PresetFileReader
{
// A factory preset is about 2 KB.
inline constexpr std::int64_t largestFileSize = 1 << 20;

enum class Problem
{
    none,
    missing,
    notAFile,   // a folder, FIFO, device or socket
    unreadable, // no read permission for anyone, or the system refused
    empty,
    tooLarge,
    damaged     // not text, or not a property list of the shape presets have
};

struct Reading
{
    std::unique_ptr<juce::XmlElement> document;
    Problem problem = Problem::none;
    // Of the file that was read (valid when it was opened).
    FileStamp stamp;
};

Reading read(const juce::File& file);

// A sentence for the user: why the preset of that name was not loaded.
juce::String explain(Problem problem, const juce::String& presetName);

} // namespace PresetFileReader
