#pragma once

#include <juce_core/juce_core.h>

#include "files/OutsideFile.h"

#include <cstdint>
#include <memory>

// The one way a preset or pack file is read from disk: opened as every file from outside is,
// and its text read only in the shape of a property list (PropertyList).
namespace PresetFileReader
{
// A factory preset is about 2 KB.
inline constexpr std::int64_t largestFileSize = 1 << 20;

// damaged: not text, or not a property list of the shape presets have.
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
