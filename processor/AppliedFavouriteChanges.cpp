/*
 * Stores, in one settings value, a fingerprint of the favourites text together with ids that are
 * each marked told or not. writeInto writes a first line of "favourites " plus 16 hex digits, then
 * one line per entry: the id, followed by " told" when it is told. in reads the same layout back.
 * wasWrittenWith compares a record with the current favourites, and withFavourites copies the
 * entries under a new fingerprint.
 */
#include "AppliedFavouriteChanges.h"

#include "FavouritesEditFiles.h"

#include <string_view>

const char* const AppliedFavouriteChanges::key = "Applied favourite changes";

namespace
{
constexpr std::string_view fingerprintLabel = "favourites ";
constexpr std::string_view toldMark = " told";
constexpr std::size_t fingerprintDigits = 16;
using FavouritesEditFiles::idLength;

// FNV-1a over the text's bytes: stable across versions and platforms, unlike a string's hash.
std::string fingerprintOf(const juce::String& text)
{
    // These are the 64-bit FNV-1a offset basis and prime; the unsigned wrap-around of the multiply
    // is part of the hash.
    std::uint64_t hash = 14695981039346656037u;
    for (const auto* c = text.toRawUTF8(); *c != 0; ++c)
    {
        hash ^= static_cast<unsigned char>(*c);
        hash *= 1099511628211u;
    }
    // Padding to 16 hex digits gives every fingerprint the exact length that in requires on the
    // first line.
    return juce::String::toHexString(static_cast<juce::int64>(hash)).paddedLeft('0', fingerprintDigits).toStdString();
}
} // namespace

AppliedFavouriteChanges::AppliedFavouriteChanges(const juce::String& favourites) : fingerprint(fingerprintOf(favourites))
{
}

std::optional<AppliedFavouriteChanges> AppliedFavouriteChanges::in(const SettingsFileFormat::Values& values)
{
    const auto* text = SettingsFileFormat::valueOf(values, key);
    if (text == nullptr)
        return std::nullopt;
    const std::string_view bytes(text->toRawUTF8(), text->getNumBytesAsUTF8());
    AppliedFavouriteChanges record;
    std::size_t start = 0;
    bool first = true;
    // Lines split at '\n', and a trailing newline adds no empty line, since the loop stops at the
    // end. For "favourites 00000000000000ab\n<id> told\n" the first line sets the fingerprint and
    // the second adds the id as told.
    while (start < bytes.size())
    {
        const auto end = std::min(bytes.find('\n', start), bytes.size());
        const auto line = bytes.substr(start, end - start);
        start = end + 1;
        if (first)
        {
            // The first line needs only the label and exactly 16 more bytes; those bytes are not
            // checked to be hexadecimal.
            if (line.size() != fingerprintLabel.size() + fingerprintDigits || line.substr(0, fingerprintLabel.size()) != fingerprintLabel)
                return std::nullopt;
            record.fingerprint = std::string(line.substr(fingerprintLabel.size()));
            first = false;
        }
        else if (const auto id = line.substr(0, idLength); FavouritesEditFiles::isId(id))
        {
            // Anything else after the id is a later version's: kept as untold.
            record.entries.emplace(std::string(id), line.substr(idLength) == toldMark);
        }
    }
    // An empty value has no first line and is refused like a malformed one.
    if (first)
        return std::nullopt;
    return record;
}

void AppliedFavouriteChanges::writeInto(SettingsFileFormat::Values& values) const
{
    std::string text;
    // Reserves room for the label line plus the longest form each entry line can take.
    text.reserve(fingerprintLabel.size() + fingerprintDigits + 1 + entries.size() * (idLength + toldMark.size() + 1));
    text.append(fingerprintLabel).append(fingerprint).append("\n");
    for (const auto& [id, told] : entries)
        text.append(id).append(told ? toldMark : std::string_view()).append("\n");
    SettingsFileFormat::setValue(values, key, juce::String::fromUTF8(text.data(), static_cast<int>(text.size())));
}

bool AppliedFavouriteChanges::wasWrittenWith(const juce::String& favourites) const
{
    return fingerprint == fingerprintOf(favourites);
}

AppliedFavouriteChanges AppliedFavouriteChanges::withFavourites(const juce::String& favourites) const
{
    auto record = *this;
    record.fingerprint = fingerprintOf(favourites);
    return record;
}

bool AppliedFavouriteChanges::toldOf(const std::string& id) const
{
    const auto found = entries.find(id);
    // An id missing from the record reads as not told.
    return found != entries.end() && found->second;
}
