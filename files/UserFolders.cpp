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
} // namespace

namespace UserFolders
{
std::optional<juce::String> problem()
{
    const auto home = Utf8Check::toText(homeBytes());
    if (!home)
        return juce::String("the home folder's path (HOME) is not valid text");
    if (!juce::File::isAbsolutePath(*home))
        return std::nullopt;
    const auto list = OutsideFile::read(juce::File(*home).getChildFile(".config/user-dirs.dirs"), largestFolderList);
    if (list.problem == OutsideFile::Problem::none && !Utf8Check::isValid({list.bytes.data(), list.bytes.size()}))
        return juce::String("the folder list ~/.config/user-dirs.dirs is not valid text");
    return std::nullopt;
}

juce::File find(juce::File::SpecialLocationType type)
{
    return problem() ? juce::File() : juce::File::getSpecialLocation(type);
}
} // namespace UserFolders
