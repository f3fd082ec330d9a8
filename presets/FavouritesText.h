#pragma once

#include <juce_core/juce_core.h>

#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Preset;

// The favourites as the owner keeps them across sessions: one line per favourite,
// directory name, "/", preset name, each ended by a line feed.
//
// A name is written as it is unless it holds a double quote, a slash or a line feed (a file
// name may hold the first and the last): then it is written in double quotes, with a
// backslash before a double quote or a backslash and a line feed as backslash-n. Every
// other line reads as earlier versions wrote it: a quote that does not open such a quoted
// name is a character of the name.
namespace FavouritesText
{
struct Entry
{
    juce::String directoryName;
    juce::String presetName;

    bool operator==(const Entry&) const = default;
};

// The line of an entry, without its line feed.
juce::String lineOf(const Entry& entry);

// The entries of a text, each once, in their order. The text comes from a file other programs
// may write, so reading it is linear and finding the entry of a preset costs the same however
// many lines it holds.
class Entries
{
public:
    Entries() = default;
    // The well-formed lines of the text; empty lines and lines that do not name a directory
    // and a preset with exactly one slash between them are left out.
    explicit Entries(const juce::String& text);

    bool names(const Preset& preset) const;
    bool names(const juce::String& directoryName, const juce::String& presetName) const;
    const std::vector<Entry>& inOrder() const { return entries; }

    // False when the entry was there already.
    bool add(Entry entry);

private:
    void addLine(std::string_view line);

    std::vector<Entry> entries;
    // Preset names by directory name.
    std::unordered_map<juce::String, std::unordered_set<juce::String>> byDirectory;
};

// A star set or cleared.
struct Change
{
    Entry entry;
    bool favourite = false;
};

// What one instance changed, to be applied to the favourites as they are kept at that moment,
// so that it leaves every other entry, another instance's among them, as it finds it.
class Edit
{
public:
    // The entries of the presets the instance lists, in list order, its changes, and the
    // favourites it last read or stored.
    Edit(std::vector<Entry> listedInOrder, std::vector<Change> changes, std::vector<Entry> heldFavourites = {});

    bool isEmpty() const { return changes.empty(); }
    const std::vector<Change>& getChanges() const { return changes; }
    // The same list and held favourites with other changes, in the order they are made.
    Edit withChanges(std::vector<Change> otherChanges) const;

    // The text's entries with the changes made: those of the listed presets in list order, then
    // the others in their order.
    juce::String applyTo(const juce::String& text) const;
    // applyTo the favourites the instance holds: for when what was kept cannot be read any more.
    juce::String applyToHeld() const;

private:
    std::vector<Entry> listed;
    std::vector<Change> changes;
    std::vector<Entry> held;
};
} // namespace FavouritesText
