#include "PresetFiles.h"

#include "PresetText.h"

namespace PresetFiles
{
namespace
{
bool isControlCharacter(juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}
} // namespace

bool isSafeName(const juce::String& name)
{
    if (name.isEmpty() || name.startsWithChar('.'))
        return false;
    for (auto c : name)
        if (c == '/' || c == '\\' || isControlCharacter(c))
            return false;
    return true;
}

juce::File fileFor(const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    // Not getChildFile: it would read a leading "~" as a home folder.
    return juce::File(folder.getFullPathName() + juce::File::getSeparatorString() + name + "." + extension);
}

juce::Array<juce::File> list(const juce::File& folder, const juce::String& extension)
{
    if (folder == juce::File() || !folder.isDirectory())
        return {};
    return folder.findChildFiles(juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*." + extension);
}

juce::File find(const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    if (folder == juce::File() || !isSafeName(name))
        return {};

    const auto exact = fileFor(folder, name, extension);
    if (exact.existsAsFile())
        return exact;

    const auto wanted = PresetText::toPresetName(name);
    for (const auto& file : list(folder, extension))
        if (PresetText::presetNameOf(file) == wanted)
            return file;
    return {};
}
} // namespace PresetFiles
