/*
 * Reads a preset file through OutsideFile, up to largestFileSize, then decodes its bytes to text
 * and parses that as a property list. Any step that fails ends as a Problem in the Reading, and
 * explain turns a Problem into a sentence for the user.
 */
#include "PresetFileReader.h"

#include "PropertyList.h"

#include <cstring>
#include <vector>

namespace PresetFileReader
{
namespace
{
// UTF-8 (with or without a byte order mark) or UTF-16 with its mark; nothing else is a preset.
bool decodeText(const std::vector<char>& bytes, juce::String& text)
{
    const auto* data = bytes.data();
    const auto size = bytes.size();
    if (size >= 2
        && (juce::CharPointer_UTF16::isByteOrderMarkBigEndian(data)
            || juce::CharPointer_UTF16::isByteOrderMarkLittleEndian(data)))
    {
        // createStringFromData reads the byte order mark to choose the byte order.
        text = juce::String::createStringFromData(data, static_cast<int>(size));
        return true;
    }
    // The three bytes of a UTF-8 mark are skipped. A zero byte anywhere, or bytes that are not
    // valid UTF-8, mean the file is not text.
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
    auto contents = OutsideFile::read(file, largestFileSize);
    // Copied before the problem check, so the stamp is returned even when reading stops there.
    reading.stamp = contents.stamp;
    if ((reading.problem = contents.problem) != Problem::none)
        return reading;
    const auto& bytes = contents.bytes;

    juce::String text;
    if (decodeText(bytes, text))
        reading.document = PropertyList::parseText(text);
    // Both text that cannot be decoded and a failed parse end as damaged.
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
    // Problem::none has no sentence and gives an empty string.
    return {};
}
} // namespace PresetFileReader
