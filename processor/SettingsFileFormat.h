#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

// The settings file's bytes, in the framework's compressed binary properties format, which
// every earlier version wrote: "CPRP", then a zlib stream of a little-endian 32-bit count and
// that many key and value pairs, each a UTF-8 string ended by a zero byte.
namespace SettingsFileFormat
{
using Values = std::vector<std::pair<juce::String, juce::String>>;

// A favourite line is a folder name and a preset name of at most 255 bytes each (the file name
// limit), so 1 MiB holds 2,000 favourites of the longest names and about 40,000 of typical
// ones: far more than anyone stars, and still only a few milliseconds and about a megabyte to
// read.
inline constexpr std::int64_t largestContentSize = 1 << 20;
// Compressed text is smaller than the text it holds.
inline constexpr std::int64_t largestFileSize = largestContentSize;

// The values, in file order; none when the bytes are not in the format, their text is not
// valid UTF-8 (overlong forms and surrogates are not) or it unpacks to more than largestContentSize bytes (decompressing stops there).
std::optional<Values> read(const std::vector<char>& fileBytes);

// The value of the key; the framework keeps the last of equal keys. None when it is absent.
const juce::String* valueOf(const Values& values, const char* key);
// Gives every value of the key the text, or adds the key at the end.
void setValue(Values& values, const char* key, const juce::String& text);

// The size of the content the values make, as write and read count it.
std::int64_t contentSizeOf(const Values& values);

// The file's bytes; none when read would refuse them (text that is not valid UTF-8, more content
// or a larger file than it admits), so that what is written is always read back.
std::optional<juce::MemoryBlock> write(const Values& values);
} // namespace SettingsFileFormat
