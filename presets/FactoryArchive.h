#pragma once

#include <juce_core/juce_core.h>

#include <cstddef>

// A ZIP archive of presets held in memory (the factory set built into the plug-in), read in
// place without copying.
class FactoryArchive
{
public:
    FactoryArchive(const void* data, std::size_t size);

    int getNumEntries() const;
    juce::String getEntryName(int index) const;
    // The entry's bytes as UTF-8 text; empty when the entry cannot be read.
    juce::String readText(int index) const;
    juce::MemoryBlock readData(int index) const;

private:
    juce::MemoryInputStream stream;
    mutable juce::ZipFile zip;

    JUCE_DECLARE_NON_COPYABLE(FactoryArchive)
};
