/*
 * Reads the factory archive once into a flat item list and caches one list per archive content and
 * extension. The constructor skips the root "Presets/" entry and everything before the first
 * folder, then keeps folders, entries naming the extension as presets with text and categories,
 * and pack information and images. For each preset it records which item its archive entry became,
 * which presetText uses to find a text by entry index.
 */
#include "FactoryPresetSet.h"

#include "FactoryArchive.h"
#include "PresetParser.h"
#include "PresetText.h"
#include "PropertyList.h"

#include <map>
#include <mutex>
#include <string>

namespace
{
// The part after the first "/", or the whole text when it holds none.
juce::String afterFirstSlashOf(const juce::String& text)
{
    const int slash = text.indexOfChar('/');
    return slash < 0 ? text : text.substring(slash + 1);
}
} // namespace

FactoryPresetSet::FactoryPresetSet(const void* archiveData, std::size_t archiveSize, const juce::String& extension)
{
    const FactoryArchive archive(archiveData, archiveSize);
    // One slot per archive entry, each -1 until a preset claims it; a negative count gives none.
    itemOfEntry.assign(static_cast<std::size_t>(std::max(archive.getNumEntries(), 0)), -1);
    bool inFolder = false;
    for (int index = 0; index < archive.getNumEntries(); ++index)
    {
        const auto entryName = archive.getEntryName(index);
        if (entryName == "Presets/")
            continue;

        // Starts as a folder; every later branch that keeps the entry sets its own kind.
        Item item{ItemKind::folder, index, {}, {}, {}, {}};
        if (entryName.endsWithChar('/'))
        {
            // Drops the trailing slash, and after toPresetName everything up to the first slash,
            // leaving the folder's name.
            item.name = afterFirstSlashOf(PresetText::toPresetName(entryName.dropLastCharacters(1)));
            inFolder = true;
        }
        else if (!inFolder)
        {
            // The archive lists its folder before the folder's entries; nothing else belongs anywhere.
            continue;
        }
        else if (extension.isEmpty() || entryName.contains(extension))
        {
            // Cuts the extension and the character before it: "Presets/Bass/Deep.abc" with
            // extension "abc" is 21 characters, minus 4 gives 17, "Presets/Bass/Deep", and the two
            // slash cuts below leave "Deep". std::max keeps a short name from a negative length.
            const int nameLength = std::max(0, entryName.length() - (extension.length() + 1));
            item.kind = ItemKind::preset;
            item.name = PresetText::toPresetName(afterFirstSlashOf(afterFirstSlashOf(entryName.substring(0, nameLength))));
            item.text = archive.readText(index);
            item.categories = PresetParser::readCategories(PropertyList::parseText(item.text).get());
            // Taken before the push_back below, so it is this item's position.
            itemOfEntry[static_cast<std::size_t>(index)] = static_cast<int>(itemsInArchiveOrder.size());
        }
        else if (entryName.contains("packInfo.plist"))
        {
            item.kind = ItemKind::packInfo;
            item.text = archive.readText(index);
        }
        else if (entryName.contains("packImage.png"))
        {
            item.kind = ItemKind::packImage;
            item.data = archive.readData(index);
        }
        else
        {
            continue;
        }
        itemsInArchiveOrder.push_back(std::move(item));
    }
}

std::shared_ptr<const FactoryPresetSet> FactoryPresetSet::of(const void* archiveData, std::size_t archiveSize,
                                                             const juce::String& extension)
{
    // By content, not by address: an archive that a test made and freed may leave its address to
    // another.
    static std::mutex setsLock;
    static std::map<std::string, std::shared_ptr<const FactoryPresetSet>> sets;
    // The key is the archive bytes, a zero byte and the extension, so another extension gets its
    // own set.
    std::string key(static_cast<const char*>(archiveData), archiveSize);
    key += '\0';
    key += extension.toStdString();

    const std::lock_guard<std::mutex> lock(setsLock);
    // A new key gets an empty pointer that is filled while the lock is held, so racing first calls
    // build one set; new is used because the constructor is private.
    auto& set = sets[key];
    if (set == nullptr)
        set.reset(new FactoryPresetSet(archiveData, archiveSize, extension));
    return set;
}

const juce::String& FactoryPresetSet::presetText(int archiveEntryIndex) const
{
    static const juce::String none;
    // Out-of-range indices and non-preset entries return a static empty string, so the returned
    // reference stays valid.
    if (archiveEntryIndex < 0 || static_cast<std::size_t>(archiveEntryIndex) >= itemOfEntry.size())
        return none;
    const int item = itemOfEntry[static_cast<std::size_t>(archiveEntryIndex)];
    return item < 0 ? none : itemsInArchiveOrder[static_cast<std::size_t>(item)].text;
}
