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
    if (!name.containsAnyOf("\"/\n"))
    {
        line << name;
        return;
    }
    line << "\"";
    for (const auto c : name)
    {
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
        if (c == '"')
            return QuotedName{std::move(text), i + 1};
        if (c != '\\')
        {
            text += c;
            continue;
        }
        if (++i == bytes.size())
            return std::nullopt;
        if (bytes[i] == 'n')
            text += '\n';
        else if (bytes[i] == '"' || bytes[i] == '\\')
            text += bytes[i];
        else
            return std::nullopt;
    }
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
    const std::string_view bytes(text.toRawUTF8(), text.getNumBytesAsUTF8());
    std::size_t start = 0;
    while (start < bytes.size())
    {
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        addLine(bytes.substr(start, end - start));
        start = end + 1;
    }
}

void Entries::addLine(std::string_view line)
{
    juce::String directoryName;
    std::string_view rest;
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

    if (const auto quoted = quotedNameAt(rest); quoted && quoted->length == rest.size())
        add({directoryName, fromBytes(quoted->text)});
    else if (rest.find('/') == std::string_view::npos)
        add({directoryName, fromBytes(rest)});
}

bool Entries::add(Entry entry)
{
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

bool Entries::remove(const juce::String& directoryName, const juce::String& presetName)
{
    const auto directory = byDirectory.find(directoryName);
    if (directory == byDirectory.end() || directory->second.erase(presetName) == 0)
        return false;
    std::erase_if(entries, [&](const Entry& entry) {
        return entry.directoryName == directoryName && entry.presetName == presetName;
    });
    return true;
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
    Entries favourites(text);
    for (const auto& change : changes)
    {
        if (change.favourite)
            favourites.add(change.entry);
        else
            favourites.remove(change.entry.directoryName, change.entry.presetName);
    }

    // A stream grows its storage in steps; a string appended to line by line copies itself whole
    // for every line.
    juce::MemoryOutputStream result;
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
