#include "files/UserFolders.h"

#include "files/OutsideFile.h"
#include "files/Utf8Check.h"

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace
{
// The folder list holds a line per folder: far less than this.
constexpr std::int64_t largestFolderList = 1 << 20;

// Where the framework takes the home folder from.
std::string homeBytes()
{
    if (const char* home = std::getenv("HOME"))
        return home;
    if (const auto* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

// What the user's folders rest on: why they cannot be used, or whether the folder list is one
// the project does not read (a FIFO, a folder, too large, unreadable).
struct Foundation
{
    std::optional<juce::String> problem;
    bool folderListRefused = false;
};

Foundation lookAtFoundation()
{
    const auto home = Utf8Check::toText(homeBytes());
    if (!home)
        return {juce::String("the home folder's path (HOME) is not valid text")};
    // Only a path from the root: the framework reads a leading "~" as the home folder again (HOME
    // itself, without end) and anything else from the host's working folder.
    if (!home->startsWithChar('/'))
        return {juce::String("the home folder's path (HOME) is not an absolute path")};
    const auto list = OutsideFile::read(juce::File(*home).getChildFile(".config/user-dirs.dirs"), largestFolderList);
    using OutsideFile::Problem;
    if (list.problem == Problem::none && !Utf8Check::isValid({list.bytes.data(), list.bytes.size()}))
        return {juce::String("the folder list ~/.config/user-dirs.dirs is not valid text")};
    return {std::nullopt, list.problem == Problem::notAFile || list.problem == Problem::tooLarge
                              || list.problem == Problem::unreadable};
}

// The framework's folder of that type when there is no folder list, as it gives it: a list the
// project refused is not handed to the framework to read.
juce::File withoutFolderList(juce::File::SpecialLocationType type)
{
    const char* name = nullptr;
    switch (type)
    {
    case juce::File::userDocumentsDirectory: name = "Documents"; break;
    case juce::File::userMusicDirectory: name = "Music"; break;
    case juce::File::userMoviesDirectory: name = "Videos"; break;
    case juce::File::userPicturesDirectory: name = "Pictures"; break;
    case juce::File::userDesktopDirectory: name = "Desktop"; break;
    case juce::File::userApplicationDataDirectory: name = ".config"; break;
    default: return juce::File::getSpecialLocation(type);
    }
    return juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(name);
}
} // namespace

namespace UserFolders
{
std::optional<juce::String> problem()
{
    return lookAtFoundation().problem;
}

juce::File find(juce::File::SpecialLocationType type)
{
    const auto foundation = lookAtFoundation();
    if (foundation.problem)
        return {};
    return foundation.folderListRefused ? withoutFolderList(type) : juce::File::getSpecialLocation(type);
}
} // namespace UserFolders
