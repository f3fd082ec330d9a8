#include "PresetText.h"

#include <string>

#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
 #include <clocale>
 #include <cwctype>
 #if JUCE_MAC
  #include <xlocale.h>
 #endif
#endif

namespace PresetText
{
namespace
{
#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
// The C library maps only ASCII in the "C" locale the host leaves us in; a locale object of
// our own maps every letter without touching the process's locale.
locale_t unicodeLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return locale;
}

juce::juce_wchar upper(juce::juce_wchar c)
{
    const auto locale = unicodeLocale();
    return locale != nullptr ? static_cast<juce::juce_wchar>(towupper_l(static_cast<wint_t>(c), locale))
                             : juce::CharacterFunctions::toUpperCase(c);
}

juce::juce_wchar lower(juce::juce_wchar c)
{
    const auto locale = unicodeLocale();
    return locale != nullptr ? static_cast<juce::juce_wchar>(towlower_l(static_cast<wint_t>(c), locale))
                             : juce::CharacterFunctions::toLowerCase(c);
}
#else
juce::juce_wchar upper(juce::juce_wchar c)
{
    return juce::CharacterFunctions::toUpperCase(c);
}

juce::juce_wchar lower(juce::juce_wchar c)
{
    return juce::CharacterFunctions::toLowerCase(c);
}
#endif

// Built in one buffer: appending to a juce::String measures the whole string every time, which
// makes a long text take time growing with the square of its length.
template <typename Mapping>
juce::String mapEachCharacter(const juce::String& text, Mapping mapping)
{
    std::basic_string<juce::juce_wchar> mapped;
    mapped.reserve(static_cast<size_t>(text.length()));
    for (const auto c : text)
        mapped.push_back(mapping(c));
    return juce::String(juce::CharPointer_UTF32(mapped.c_str()));
}
} // namespace

juce::String toPresetName(const juce::String& text)
{
    return mapEachCharacter(text, upper);
}

juce::String toCategory(const juce::String& text)
{
    return mapEachCharacter(text, lower);
}

juce::String toSearchText(const juce::String& text)
{
    return mapEachCharacter(text, lower);
}

bool comesBefore(const juce::String& a, const juce::String& b)
{
    // String::compare walks both texts by code point and puts a prefix first.
    return a.compare(b) < 0;
}

juce::String presetNameOf(const juce::File& file)
{
    const auto fileName = file.getFileName();
    const int lastDot = fileName.lastIndexOfChar('.');
    return toPresetName(lastDot > 0 ? fileName.substring(0, lastDot) : fileName);
}
} // namespace PresetText
