#pragma once

#include <juce_core/juce_core.h>

// The first sort key of directories.
namespace DirectoryKind
{
inline constexpr int all = 0;
inline constexpr int user = 1;
inline constexpr int favourites = 2;
// A folder of the factory archive or a pack folder.
inline constexpr int pack = 3;
} // namespace DirectoryKind

// What the pack information panel shows about a directory.
struct PackInfo
{
    int directoryKind = DirectoryKind::pack;
    juce::String packName;
    juce::String packDescription;
    juce::URL webUrl;
    // Maker packs sort before other packs.
    bool isMakerPack = false;
};
