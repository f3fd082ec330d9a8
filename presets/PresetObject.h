#pragma once

#include <juce_core/juce_core.h>

// One row of the preset browser: a preset or a directory.
class PresetObject
{
public:
    explicit PresetObject(juce::String objectName) : name(std::move(objectName)) {}
    virtual ~PresetObject() = default;

    PresetObject(const PresetObject&) = delete;
    PresetObject& operator=(const PresetObject&) = delete;

    // Display name and identity.
    juce::String name;
    // 0 for a Preset, 1 for a PresetDirectory.
    int isDirectory = 0;
    // The preset file or pack folder on disk; empty when there is none.
    juce::String path;
};
