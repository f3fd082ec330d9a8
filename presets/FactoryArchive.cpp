/*
 * Reads a ZIP archive straight from the caller's bytes through a MemoryInputStream that keeps no
 * copy, so those bytes must outlive the archive; a missing or unreadable entry gives empty
 * results.
 */
#include "FactoryArchive.h"

#include <memory>

// stream is declared before zip, so it is built first and zip can read from it.
FactoryArchive::FactoryArchive(const void* data, std::size_t size) : stream(data, size, false), zip(stream) {}

int FactoryArchive::getNumEntries() const
{
    return zip.getNumEntries();
}

juce::String FactoryArchive::getEntryName(int index) const
{
    const auto* entry = zip.getEntry(index);
    return entry != nullptr ? entry->filename : juce::String();
}

juce::MemoryBlock FactoryArchive::readData(int index) const
{
    juce::MemoryBlock data;
    if (std::unique_ptr<juce::InputStream> entry{zip.createStreamForEntry(index)})
        entry->readIntoMemoryBlock(data);
    return data;
}

juce::String FactoryArchive::readText(int index) const
{
    const auto data = readData(index);
    return juce::String::fromUTF8(static_cast<const char*>(data.getData()), static_cast<int>(data.getSize()));
}
