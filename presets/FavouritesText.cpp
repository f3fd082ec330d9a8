/*
 * Reads and writes a favourites list as text, one "directory/preset" line per entry; a name
 * holding a quote, slash or newline is written in double quotes with backslash escapes. Entries
 * parses such text, dropping malformed lines and duplicates, and answers whether it names a
 * directory and preset. Edit replays star and unstar changes on a text, writing its listed entries
 * first and then the other favourites.
 */
#include "FavouritesText.h"

#include "Preset.h"
#include "PresetDirectory.h"

#include <optional>
#include <string>

namespace FavouritesText
{
namespace
{
juce::String fromBytes(std::string_view bytes)
{
    return juce::String::fromUTF8(bytes.data(), static_cast<int>(bytes.size()));
}

void writeName(juce::MemoryOutputStream& line, const juce::String& name)
{
    // Only names with a quote, slash or newline are quoted; a lone backslash stays bare, since the
    // reader unescapes only inside quotes. A directory "a/b" is written as "\"a/b\"".
    if (!name.containsAnyOf("\"/\n"))
    {
        line << name;
        return;
    }
    line << "\"";
    for (const auto c : name)
    {
        // Inside quotes, a newline becomes \n, and a quote or backslash gets a backslash before
        // it.
        if (c == '\n')
            line << "\\n";
        else if (c == '"' || c == '\\')
            line << "\\" << juce::String::charToString(c);
        else
            line << juce::String::charToString(c);
    }
    line << "\"";
}

struct QuotedName
{
    std::string text;
    std::size_t length = 0;
};

// The quoted name at the start of the bytes, when they start with a whole one.
std::optional<QuotedName> quotedNameAt(std::string_view bytes)
{
    if (bytes.empty() || bytes.front() != '"')
        return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i < bytes.size(); ++i)
    {
        const char c = bytes[i];
        // length counts both quotes: for the bytes "a/b"/x (quotes included) the text is a/b and
        // length is 5, which points at the slash.
        if (c == '"')
            return QuotedName{std::move(text), i + 1};
        if (c != '\\')
        {
            text += c;
            continue;
        }
        // A backslash at the end, or before anything but n, a quote or a backslash, spoils the
        // name.
        if (++i == bytes.size())
            return std::nullopt;
        if (bytes[i] == 'n')
            text += '\n';
        else if (bytes[i] == '"' || bytes[i] == '\\')
            text += bytes[i];
        else
            return std::nullopt;
    }
    // No closing quote: not a whole name.
    return std::nullopt;
}
} // namespace

juce::String lineOf(const Entry& entry)
{
    juce::MemoryOutputStream line;
    writeName(line, entry.directoryName);
    line << "/";
    writeName(line, entry.presetName);
    return line.toUTF8();
}

Entries::Entries(const juce::String& text)
{
    // Works on the string's raw UTF-8 bytes, so quotes, slashes and newlines are found byte by
    // byte.
    const std::string_view bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    std::size_t start = 0;
    while (start < bytes.size())
    {
        // The last line needs no newline, as npos becomes the end; an empty line has no slash and
        // adds nothing.
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        addLine(bytes.substr(start, end - start));
        start = end + 1;
    }
}

void Entries::addLine(std::string_view line)
{
    juce::String directoryName;
    std::string_view rest;
    // A quoted directory counts only when a slash follows its closing quote; otherwise the
    // directory is everything before the first slash.
    if (const auto quoted = quotedNameAt(line); quoted && quoted->length < line.size() && line[quoted->length] == '/')
    {
        directoryName = fromBytes(quoted->text);
        rest = line.substr(quoted->length + 1);
    }
    else
    {
        const auto slash = line.find('/');
        if (slash == std::string_view::npos)
            return;
        directoryName = fromBytes(line.substr(0, slash));
        rest = line.substr(slash + 1);
    }

    // A quoted preset name must fill the rest of the line; otherwise the rest is taken bare only
    // when it has no slash, so "a/b/c" is dropped.
    if (const auto quoted = quotedNameAt(rest); quoted && quoted->length == rest.size())
        add({directoryName, fromBytes(quoted->text)});
    else if (rest.find('/') == std::string_view::npos)
        add({directoryName, fromBytes(rest)});
}

bool Entries::add(Entry entry)
{
    // A duplicate is refused and keeps the first one's place; the result tells the caller whether
    // the entry was new.
    if (!byDirectory[entry.directoryName].insert(entry.presetName).second)
        return false;
    entries.push_back(std::move(entry));
    return true;
}

bool Entries::names(const Preset& preset) const
{
    return names(preset.directory->name, preset.name);
}

bool Entries::names(const juce::String& directoryName, const juce::String& presetName) const
{
    const auto directory = byDirectory.find(directoryName);
    return directory != byDirectory.end() && directory->second.count(presetName) != 0;
}

Edit::Edit(std::vector<Entry> listedInOrder, std::vector<Change> madeChanges, std::vector<Entry> heldFavourites)
    : listed(std::move(listedInOrder)), changes(std::move(madeChanges)), held(std::move(heldFavourites))
{
}

Edit Edit::withChanges(std::vector<Change> otherChanges) const
{
    return Edit(listed, std::move(otherChanges), held);
}

juce::String Edit::applyToHeld() const
{
    juce::MemoryOutputStream text;
    for (const auto& entry : held)
        text << lineOf(entry) << "\n";
    return applyTo(text.toUTF8());
}

juce::String Edit::applyTo(const juce::String& text) const
{
    const Entries kept(text);
    // Where each changed entry ends: a favourite or not, and, when it became one here, which
    // change made it (numbered from 1; 0 keeps its place in the text). Found in one pass:
    // taking each unstarred entry out of the list would cost the whole list per change.
    struct Ending
    {
        bool favourite = false;
        std::size_t madeBy = 0;
    };
    std::unordered_map<juce::String, std::unordered_map<juce::String, Ending>> endings;
    // Each entry starts from whether the text names it, with madeBy 0, and a change that stars it
    // while it is not a favourite sets madeBy to that change. With star X, unstar X, star X on a
    // text listing X, the first star changes nothing and the third sets madeBy to 3, so X moves
    // after the text's favourites.
    for (std::size_t i = 0; i < changes.size(); ++i)
    {
        const auto& [entry, favourite] = changes[i];
        auto& ending = endings[entry.directoryName]
                           .try_emplace(entry.presetName, Ending{kept.names(entry.directoryName, entry.presetName), 0})
                           .first->second;
        if (favourite && !ending.favourite)
            ending.madeBy = i + 1;
        ending.favourite = favourite;
    }
    const auto endingOf = [&endings](const Entry& entry) -> const Ending* {
        const auto directory = endings.find(entry.directoryName);
        if (directory == endings.end())
            return nullptr;
        const auto found = directory->second.find(entry.presetName);
        return found == directory->second.end() ? nullptr : &found->second;
    };
    // The text's favourites that stay in their place, then those made here, in the order made.
    Entries favourites;
    // Text entries that no change touched, or that ended a favourite without being made one again,
    // keep their place.
    for (const auto& entry : kept.inOrder())
        if (const auto* ending = endingOf(entry); ending == nullptr || (ending->favourite && ending->madeBy == 0))
            favourites.add(entry);
    // Every change's entry has an ending, so the pointer is never null; only the change matching
    // madeBy adds it, so each is appended once.
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (const auto* ending = endingOf(changes[i].entry); ending->favourite && ending->madeBy == i + 1)
            favourites.add(changes[i].entry);

    // A stream grows its storage in steps; a string appended to line by line copies itself whole
    // for every line.
    juce::MemoryOutputStream result;
    // Listed entries come first, in listed order and once each, where they ended favourites; every
    // other favourite follows in the order built above.
    Entries listedOnce;
    for (const auto& entry : listed)
        if (listedOnce.add(entry) && favourites.names(entry.directoryName, entry.presetName))
            result << lineOf(entry) << "\n";
    for (const auto& entry : favourites.inOrder())
        if (!listedOnce.names(entry.directoryName, entry.presetName))
            result << lineOf(entry) << "\n";
    return result.toUTF8();
}
} // namespace FavouritesText
