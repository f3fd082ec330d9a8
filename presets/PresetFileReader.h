#pragma once

#include <juce_core/juce_core.h>

#include "OutsideFile.h"

#include <cstdint>
#include <memory>

// The one way a preset or pack file is read from disk: opened as every file from outside is,
// and its nesting bounded before the recursive XML parser sees it.
namespace PresetFileReader
{
// A factory preset is about 2 KB.
inline constexpr std::int64_t largestFileSize = 1 << 20;
// plist, dict, array, string: the format is flat; the margin is for values other tools write.
inline constexpr int deepestNesting = 16;

// damaged: not text, not well-formed, nested too deep.
using Problem = OutsideFile::Problem;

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
