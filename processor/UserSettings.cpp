#include "UserSettings.h"

#include "SettingsFileFormat.h"
#include "presets/OutsideFile.h"

const char* const UserSettings::favouritesKey = "Favourites";

namespace
{
// False, leaving the values alone, when there is no file or it cannot be used.
bool readValues(const juce::File& file, SettingsFileFormat::Values& values)
{
    const auto reading = OutsideFile::read(file, SettingsFileFormat::largestFileSize);
    if (reading.problem != OutsideFile::Problem::none)
        return false;
    auto read = SettingsFileFormat::read(reading.bytes);
    if (!read)
        return false;
    values = std::move(*read);
    return true;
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
    bool present = false;
    for (auto& [key, value] : values)
        if (key == favouritesKey)
        {
            value = text;
            present = true;
        }
    if (!present)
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
    if (!readValues(file, values))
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
