#include "PresetFiles.h"

#include "PresetText.h"
#include "PropertyList.h"
#include "files/OpenFolder.h"
#include "files/Utf8Check.h"

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <string>

namespace PresetFiles
{
namespace
{
bool isControlCharacter(juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// A link's final target is named like a preset file (the caller knows it is a regular file).
bool leadsToPresetFile(const juce::File& file, const juce::String& extension)
{
    const auto target = FileReplacer::finalTarget(file);
    return target && target->getFileName().endsWithIgnoreCase("." + extension);
}

juce::MemoryBlock bytesOf(const juce::XmlElement& document)
{
    juce::MemoryOutputStream text;
    document.writeTo(text);
    return text.getMemoryBlock();
}

juce::Result aboutThePresetFile(const juce::Result& written)
{
    if (written.failed())
        return juce::Result::fail("the preset file " + written.getErrorMessage());
    return written;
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

bool fitsFileNameLimit(const juce::String& name, const juce::String& extension)
{
    const auto temporaryNameBytes = name.getNumBytesAsUTF8() + 1 + extension.getNumBytesAsUTF8() +
                                    static_cast<std::size_t>(FileReplacer::temporaryNameExtraBytes);
    return temporaryNameBytes <= static_cast<std::size_t>(maxFileNameBytes);
}

bool isSaveableName(const juce::String& name, const juce::String& extension)
{
    return isSafeName(name) && fitsFileNameLimit(name, extension);
}

juce::File fileFor(const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    // Not getChildFile: it would read a leading "~" as a home folder.
    return juce::File(folder.getFullPathName() + juce::File::getSeparatorString() + name + "." + extension);
}

namespace
{
// The visible entries of the folder that match the pattern (when there is one) and whose names
// are valid UTF-8, not recursive, in listing order; only those of the wanted type after following
// links, and of those that are not plainly of that type only the ones the test keeps. The
// listing's own file types: a look at the file itself only for links and file systems that do not
// say, so that thousands of presets cost no more than the listing.
template <typename LinkTest>
std::vector<juce::File> listEntries(const juce::File& folder, const std::string& pattern, unsigned char wantedType,
                                    LinkTest&& followsToAKeptTarget)
{
    std::vector<juce::File> listed;
    if (folder == juce::File())
        return listed;
    const OpenFolder open(folder);
    if (open.handle == nullptr)
        return listed;

    const auto folderPath = folder.getFullPathName() + juce::File::getSeparatorString();
    while (const auto* entry = ::readdir(open.handle))
    {
        if (entry->d_name[0] == '.'
            || (!pattern.empty() && ::fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD) != 0))
            continue;
        // A name that is not Unicode (a lone surrogate, bytes no character has) would become a
        // preset or pack name the plug-in cannot write into a state and read again: such
        // entries stay out of the list, untouched.
        const auto name = Utf8Check::toText(entry->d_name);
        if (!name)
            continue;
        if (entry->d_type != wantedType)
        {
            struct stat info {};
            if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN)
                continue;
            if (::fstatat(::dirfd(open.handle), entry->d_name, &info, 0) != 0
                || (wantedType == DT_DIR ? !S_ISDIR(info.st_mode) : !S_ISREG(info.st_mode)))
                continue;
        }
        const juce::File file(folderPath + *name);
        if (entry->d_type != wantedType && !followsToAKeptTarget(file))
            continue;
        listed.push_back(file);
    }
    return listed;
}
} // namespace

std::vector<juce::File> list(const juce::File& folder, const juce::String& extension)
{
    return listEntries(folder, ("*." + extension).toStdString(), DT_REG,
                       [&](const juce::File& file) { return leadsToPresetFile(file, extension); });
}

std::vector<juce::File> listFolders(const juce::File& folder)
{
    return listEntries(folder, {}, DT_DIR, [](const juce::File&) { return true; });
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
        if (PresetText::presetNameOf(candidate) == wanted)
            return candidate;
    return {};
}

juce::Result writeOver(const juce::File& existing, const juce::XmlElement& document)
{
    // A link leads the save only into another preset file.
    const FileReplacer::LinkRule links{existing.getFileExtension(), "a preset"};
    return aboutThePresetFile(FileReplacer::replace(existing, bytesOf(document), links));
}

juce::Result writeNew(const juce::File& file, const juce::XmlElement& document)
{
    const auto bytes = bytesOf(document);
    return aboutThePresetFile(FileReplacer::create(file, bytes.getData(), bytes.getSize()));
}

std::optional<FileStamp> stampOf(const juce::File& file)
{
    struct stat info {};
    if (::stat(file.getFullPathName().toRawUTF8(), &info) != 0)
        return std::nullopt;
    return FileStamp::of(info);
}
} // namespace PresetFiles
