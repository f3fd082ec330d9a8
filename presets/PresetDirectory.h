#pragma once

#include "PackInfo.h"
#include "PresetObject.h"

#include <juce_graphics/juce_graphics.h>

#include <vector>

class Preset;

// One entry of the browser's directory list: a built-in directory or a pack.
class PresetDirectory : public PresetObject
{
public:
    // Kinds all, user and favourites take their fixed names whatever name is passed.
    PresetDirectory(int kind, const juce::String& directoryName);
    // A pack made from a folder: named after the folder, upper-cased.
    explicit PresetDirectory(const juce::File& folder);

    // Built-in directories first, then maker packs, then other packs; by name within each.
    static bool sortsBefore(const PresetDirectory* a, const PresetDirectory* b);

    PackInfo packInfo;
    juce::Image packImage;
    // The presets whose directory this is, in creation order; each one adds and removes itself.
    std::vector<Preset*> presets;
};
