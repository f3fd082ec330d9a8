#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>
#include <memory>
#include <vector>

// The factory archive built into the plug-in, read once per process: its folders and presets in
// archive order, each preset with its text and categories. Every preset manager over the same
// archive shares one set, read-only, and makes its own presets and directories from it, so
// nothing a manager changes (favourites, categories, selection) reaches another.
class FactoryPresetSet
{
public:
    enum class ItemKind
    {
        folder,   // a folder entry: later items belong to it
        preset,   // a preset document
        packInfo, // the folder's pack information document
        packImage // the folder's pack picture
    };

    struct Item
    {
        ItemKind kind;
        int archiveEntryIndex;
        juce::String name;                   // folder and preset names, upper case
        std::vector<juce::String> categories; // presets
        juce::String text;                   // presets and pack information
        juce::MemoryBlock data;              // pack pictures
    };

    // The set of these archive bytes for presets with this file extension: read on the first call,
    // shared by every later one. Any thread.
    static std::shared_ptr<const FactoryPresetSet> of(const void* archiveData, std::size_t archiveSize,
                                                      const juce::String& extension);

    const std::vector<Item>& items() const { return itemsInArchiveOrder; }
    // The text of the preset at that archive entry; empty for any other entry.
    const juce::String& presetText(int archiveEntryIndex) const;

private:
    FactoryPresetSet(const void* archiveData, std::size_t archiveSize, const juce::String& extension);

    std::vector<Item> itemsInArchiveOrder;
    std::vector<int> itemOfEntry; // by archive entry index; -1 for entries that are no preset
};
