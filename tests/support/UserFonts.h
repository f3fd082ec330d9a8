#pragma once

#include <juce_core/juce_core.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test_support
{
// Names a font archive unpacked from a CP437 zip (where 0x80 is "Ç"), or a file made in a
// Latin-1 locale, leaves in the user's font folder: none of them UTF-8. Some end inside a
// character, where a walk that trusts the lead byte steps over the name's end.
inline const std::vector<std::string>& fontFileNamesThatAreNotText()
{
    static const std::vector<std::string> names = [] {
        std::string longest(251, '\xff');
        longest += ".ttf";
        return std::vector<std::string>{"\x80" "ondensed Regular.ttf", "Voil\xe0 Light.ttf", "Voil\xe0",
                                        "Over\xc0\xae" "long.ttf", longest, "Oswald Light \xc0", "Oswald Light \xf0"};
    }();
    return names;
}

// The family of the font that is copied under those names; no system installs it.
inline const juce::String userFontFamily{"Oswald"};

// Copies of a font the product ships, under those names, in home's ~/.fonts: the framework lists
// the user's fonts once per process, so this comes before anything draws text.
inline void placeFontsNamedInOtherEncodings(const juce::File& home)
{
    const std::filesystem::path folder = home.getChildFile(".fonts").getFullPathName().toStdString();
    std::filesystem::create_directories(folder);
    for (const auto& name : fontFileNamesThatAreNotText())
        std::filesystem::copy_file(ZEFRIN_TEST_FONT_FILE, folder / name);
}
} // namespace test_support
