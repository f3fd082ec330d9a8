/*
 * Constructs directory entries and orders them for the browser. Built-in kinds get their fixed
 * names; a folder-made pack gets its path and a name made from the folder's name by
 * PresetText::toPresetName.
 */
#include "PresetDirectory.h"

#include "PresetText.h"

namespace
{
juce::String fixedNameOf(int kind, const juce::String& givenName)
{
    switch (kind)
    {
    case DirectoryKind::all:
        return "ALL";
    case DirectoryKind::user:
        return "USER";
    case DirectoryKind::favourites:
        return "FAVOURITES";
    default:
        return givenName;
    }
}
} // namespace

PresetDirectory::PresetDirectory(int kind, const juce::String& directoryName)
    : PresetObject(fixedNameOf(kind, directoryName))
{
    isDirectory = 1;
    packInfo.directoryKind = kind;
}

PresetDirectory::PresetDirectory(const juce::File& folder)
    : PresetObject(PresetText::toPresetName(folder.getFileName()))
{
    isDirectory = 1;
    path = folder.getFullPathName();
    packInfo.directoryKind = DirectoryKind::pack;
}

// For example, USER (kind 1) sorts before any pack (kind 3). Between two packs a maker pack comes
// first, and only then do the names decide.
bool PresetDirectory::sortsBefore(const PresetDirectory* a, const PresetDirectory* b)
{
    if (a->packInfo.directoryKind != b->packInfo.directoryKind)
        return a->packInfo.directoryKind < b->packInfo.directoryKind;
    if (a->packInfo.isMakerPack != b->packInfo.isMakerPack)
        return a->packInfo.isMakerPack;
    return PresetText::comesBefore(a->name, b->name);
}
