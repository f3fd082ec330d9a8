#include "UserSettings.h"

#include "SettingsFileFormat.h"
#include "presets/OutsideFile.h"

#include <algorithm>

const char* const UserSettings::favouritesKey = "Favourites";

namespace
{
enum class Presence
{
    absent,
    usable,
    refused
};

Presence readValues(const juce::File& file, SettingsFileFormat::Values& values)
{
    const auto reading = OutsideFile::read(file, SettingsFileFormat::largestFileSize);
    if (reading.problem == OutsideFile::Problem::missing)
        return Presence::absent;
    if (reading.problem != OutsideFile::Problem::none)
        return Presence::refused;
    auto read = SettingsFileFormat::read(reading.bytes);
    if (!read)
        return Presence::refused;
    values = std::move(*read);
    return Presence::usable;
}
} // namespace

UserSettings::UserSettings() : UserSettings(defaultLocation()) {}

UserSettings::UserSettings(const juce::File& settingsFile) : file(settingsFile) {}

juce::File UserSettings::defaultLocation()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("ZEFRIN")
        .getChildFile("ZEFRIN Chorus.settings");
}

void UserSettings::storeFavourites(const juce::String& text)
{
    SettingsFileFormat::Values values;
    readValues(file, values);
    const auto favourites = std::find_if(values.begin(), values.end(),
                                         [](const auto& value) { return value.first == favouritesKey; });
    if (favourites != values.end())
        favourites->second = text;
    else
        values.emplace_back(favouritesKey, text);

    if (file == juce::File() || file.isDirectory() || !file.getParentDirectory().createDirectory())
        return;
    const auto bytes = SettingsFileFormat::write(values);
    // Written beside the file and renamed over it, as the framework does.
    juce::TemporaryFile replacement(file);
    if (!replacement.getFile().replaceWithData(bytes.getData(), bytes.getSize()))
        return;
    replacement.overwriteTargetFileWithTemporary();
}

std::optional<juce::String> UserSettings::loadFavourites() const
{
    SettingsFileFormat::Values values;
    if (readValues(file, values) == Presence::refused)
        return std::nullopt;
    // The framework keeps the last of equal keys.
    juce::String favourites;
    for (const auto& [key, value] : values)
        if (key == favouritesKey)
            favourites = value;
    return favourites;
}

juce::String UserSettings::readFavourites() const
{
    return loadFavourites().value_or(juce::String());
}
