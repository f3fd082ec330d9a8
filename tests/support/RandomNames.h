#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace test_support
{
// Up to 11 characters of the alphabet; also none.
inline juce::String randomName(juce::Random& random, const std::vector<juce::juce_wchar>& alphabet)
{
    juce::String name;
    const int length = random.nextInt(12);
    for (int i = 0; i < length; ++i)
        name += juce::String::charToString(alphabet[static_cast<std::size_t>(random.nextInt(static_cast<int>(alphabet.size())))]);
    return name;
}

// Characters a file or folder name may hold that a favourites line must take care of.
inline const std::vector<juce::juce_wchar>& awkwardNameCharacters()
{
    static const std::vector<juce::juce_wchar> alphabet{'A', 'b', ' ', '"', '\\', '/', '\n', '\r', '\t', 'n',
                                                        0xe9, 0x266a, 0x1f3b8, '\'', '.', '-'};
    return alphabet;
}
} // namespace test_support
