/*
 * Builds presets and keeps each one's entry in its directory's list. The listed constructors push
 * the preset onto the directory's presets and the destructor removes it, so the directory must
 * still exist when any preset is destroyed. DEFAULT is built through the private Unlisted
 * constructor and is never listed. Every preset gets a fresh serial number, and a favourite is
 * tracked both as a flag and as a folder name.
 */
#include "Preset.h"

#include "PresetDirectory.h"
#include "PresetText.h"

#include <algorithm>
#include <atomic>

namespace
{
const juce::String favouritesFolder{"FAVOURITES"};

// The first preset gets 1; the atomic counter keeps numbers distinct across threads.
std::uint64_t nextSerialNumber()
{
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}
} // namespace

Preset::Preset(Unlisted, juce::String presetName, PresetDirectory* owningDirectory)
    : PresetObject(std::move(presetName)), directory(owningDirectory), folders{allPresetsFolderName},
      serialNumber(nextSerialNumber())
{
}

Preset::Preset(juce::String presetName, PresetDirectory* owningDirectory,
               const std::vector<juce::String>& folderNames, std::vector<juce::String> presetCategories)
    : Preset(Unlisted{}, std::move(presetName), owningDirectory)
{
    folders.insert(folders.end(), folderNames.begin(), folderNames.end());
    categories = std::move(presetCategories);
    directory->presets.push_back(this);
}

Preset::Preset(juce::String presetPath, juce::String presetName, PresetDirectory* owningDirectory,
               const std::vector<juce::String>& folderNames, std::vector<juce::String> presetCategories)
    : Preset(std::move(presetName), owningDirectory, folderNames, std::move(presetCategories))
{
    kind = PresetKind::pack;
    path = std::move(presetPath);
}

Preset::~Preset()
{
    auto& listed = directory->presets;
    listed.erase(std::remove(listed.begin(), listed.end(), this), listed.end());
}

std::unique_ptr<Preset> Preset::createUserPreset(juce::String presetName, PresetDirectory* userDirectory,
                                                 std::vector<juce::String> presetCategories,
                                                 const juce::File& file)
{
    // Built through the pack constructor, so its path is the file's and its folders are "ALL" then
    // "USER"; the kind is then changed from pack to user.
    auto preset = std::make_unique<Preset>(file.getFullPathName(), std::move(presetName), userDirectory,
                                           std::vector<juce::String>{"USER"}, std::move(presetCategories));
    preset->kind = PresetKind::user;
    return preset;
}

std::unique_ptr<Preset> Preset::createDefaultPreset(PresetDirectory* allDirectory)
{
    // Uses new rather than make_unique, since the Unlisted constructor is private.
    return std::unique_ptr<Preset>(new Preset(Unlisted{}, "DEFAULT", allDirectory));
}

void Preset::setFavourite(bool on)
{
    favourite = on;
    if (on)
        folders.push_back(favouritesFolder);
    else
        folders.erase(std::remove(folders.begin(), folders.end(), favouritesFolder), folders.end());
}

// Kind decides only when exactly one of the two is DEFAULT; otherwise the names are compared.
bool Preset::sortsBefore(const Preset* a, const Preset* b)
{
    const bool aIsDefault = a->kind == PresetKind::defaultState;
    const bool bIsDefault = b->kind == PresetKind::defaultState;
    if (aIsDefault != bIsDefault)
        return aIsDefault;
    return PresetText::comesBefore(a->name, b->name);
}
