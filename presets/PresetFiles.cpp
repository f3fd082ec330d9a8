#include "PresetFiles.h"

#include "PresetText.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

namespace PresetFiles
{
namespace
{
bool isControlCharacter(juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

class OpenFolder
{
public:
    explicit OpenFolder(const juce::File& folder) : handle(::opendir(folder.getFullPathName().toRawUTF8())) {}
    ~OpenFolder()
    {
        if (handle != nullptr)
            ::closedir(handle);
    }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    DIR* const handle;
};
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

std::vector<Listed> list(const juce::File& folder, const juce::String& extension)
{
    std::vector<Listed> listed;
    if (folder == juce::File())
        return listed;
    const OpenFolder open(folder);
    if (open.handle == nullptr)
        return listed;

    // One look at every entry; the look follows links, as opening would.
    const auto pattern = ("*." + extension).toStdString();
    const auto folderPath = folder.getFullPathName() + juce::File::getSeparatorString();
    while (const auto* entry = ::readdir(open.handle))
    {
        if (entry->d_name[0] == '.' || ::fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD) != 0)
            continue;
        const juce::File file(folderPath + juce::String::fromUTF8(entry->d_name));
        struct stat info {};
        if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0
            || !PresetFileReader::canBePreset(S_ISREG(info.st_mode), info.st_size))
            continue;
        listed.push_back({file, FileStamp::of(info)});
    }
    return listed;
}

juce::File find(const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    if (folder == juce::File() || !isSafeName(name))
        return {};

    const auto exact = fileFor(folder, name, extension);
    if (exact.existsAsFile())
        return exact;

    const auto wanted = PresetText::toPresetName(name);
    for (const auto& candidate : list(folder, extension))
        if (PresetText::presetNameOf(candidate.file) == wanted)
            return candidate.file;
    return {};
}

bool isWriteProtected(const juce::File& file)
{
    struct stat info {};
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || !file.hasWriteAccess();
}

std::optional<FileStamp> stampOf(const juce::File& file)
{
    struct stat info {};
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;
    return FileStamp::of(info);
}
} // namespace PresetFiles
