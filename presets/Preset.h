#pragma once

#include "PresetObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class PresetDirectory;

// Where a preset comes from.
// The folder every preset belongs to, whatever else it is filed under.
inline const juce::String allPresetsFolderName{"ALL"};

namespace PresetKind
{
inline constexpr int user = 1;
// The processor's default parameter state, named "DEFAULT"; no file.
inline constexpr int defaultState = 2;
inline constexpr int factory = 3;
inline constexpr int pack = 4;
} // namespace PresetKind

// A preset that can be loaded. Every preset except DEFAULT lists itself in its directory's
// presets for as long as it lives.
class Preset : public PresetObject
{
public:
    // Folders become "ALL" followed by the given folder names; kind is DEFAULT's until the
    // creator sets another.
    Preset(juce::String presetName, PresetDirectory* owningDirectory, const std::vector<juce::String>& folderNames,
           std::vector<juce::String> presetCategories);
    // A pack preset read from presetPath.
    Preset(juce::String presetPath, juce::String presetName, PresetDirectory* owningDirectory,
           const std::vector<juce::String>& folderNames, std::vector<juce::String> presetCategories);
    ~Preset() override;

    static std::unique_ptr<Preset> createUserPreset(juce::String presetName, PresetDirectory* userDirectory,
                                                    std::vector<juce::String> presetCategories,
                                                    const juce::File& file);
    // "DEFAULT", in the "ALL" directory without being listed there.
    static std::unique_ptr<Preset> createDefaultPreset(PresetDirectory* allDirectory);

    // On appends "FAVOURITES" to folders (also when it is already there); off removes every one.
    void setFavourite(bool on);

    // DEFAULT first, then by name in code-point order.
    static bool sortsBefore(const Preset* a, const Preset* b);

    int kind = PresetKind::defaultState;
    PresetDirectory* directory;
    bool favourite = false;
    // The browser folders that list this preset: "ALL" first.
    std::vector<juce::String> folders;
    // Lower case, in file order.
    std::vector<juce::String> categories;
    // For a factory preset, its entry in the factory archive.
    int archiveEntryIndex = -1;
    // Distinct for every preset this process creates, so a stale reference to a destroyed
    // preset is never mistaken for a new one at the same address.
    const std::uint64_t serialNumber;

private:
    struct Unlisted
    {
    };
    Preset(Unlisted, juce::String presetName, PresetDirectory* owningDirectory);
};
