#include "PresetFiles.h"

#include "PresetText.h"

#if !JUCE_WINDOWS
#include <sys/stat.h>
#endif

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

juce::File temporarySiblingOf(const juce::File& file)
{
    // A generator of its own: the shared one is not safe to use from several threads.
    const auto tag = juce::String::toHexString(juce::Random().nextInt()).paddedLeft('0', 8);
    return file.getSiblingFile("." + file.getFileName() + "~" + tag);
}

bool fitsFileNameLimit(const juce::String& name, const juce::String& extension)
{
    const auto temporaryNameBytes = name.getNumBytesAsUTF8() + 1 + extension.getNumBytesAsUTF8() +
                                    static_cast<std::size_t>(temporaryNameExtraBytes);
    return temporaryNameBytes <= static_cast<std::size_t>(maxFileNameBytes);
}

bool isSaveableName(const juce::String& name, const juce::String& extension)
{
    return isSafeName(name) && fitsFileNameLimit(name, extension);
}

bool isWritableFolder(const juce::File& folder)
{
    if (!folder.isDirectory() || !folder.hasWriteAccess())
        return false;
#if JUCE_WINDOWS
    return true;
#else
    struct stat info{};
    if (::stat(folder.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    return (info.st_mode & S_IWUSR) != 0;
#endif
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
