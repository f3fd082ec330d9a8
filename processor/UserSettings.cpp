#include "UserSettings.h"

const char* const UserSettings::favouritesKey = "Favourites";

namespace
{
juce::PropertiesFile::Options settingsOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "ZEFRIN Chorus";
    options.filenameSuffix = ".settings";
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.millisecondsBeforeSaving = 3000;
    return options;
}
} // namespace

UserSettings::UserSettings() : UserSettings(defaultLocation()) {}

UserSettings::UserSettings(const juce::File& file)
    : properties(std::make_unique<juce::PropertiesFile>(file, settingsOptions()))
{
}

juce::File UserSettings::defaultLocation()
{
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory)
        .getChildFile("ZEFRIN")
        .getChildFile("ZEFRIN Chorus.settings");
}

void UserSettings::storeFavourites(const juce::String& text)
{
    properties->setValue(favouritesKey, text);
    properties->saveIfNeeded();
}

juce::String UserSettings::readFavourites()
{
    // Another instance may have changed the favourites since this one opened the file.
    if (properties->getFile().existsAsFile())
        properties->reload();
    return properties->getValue(favouritesKey);
}
