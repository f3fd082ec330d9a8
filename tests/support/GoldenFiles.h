#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Byte formats are checked against files kept in the source tree. Run the tests with
// ZEFRIN_REGENERATE_GOLDEN=1 to rewrite them from the current writers, deliberately.
namespace test_support
{
inline juce::File goldenFile(const char* name)
{
    return juce::File(ZEFRIN_TEST_GOLDEN_DIR).getChildFile(name);
}

// A factory preset as the source tree keeps it (the golden files sit in tests/presets/golden).
inline juce::File factoryPresetFile(const char* name)
{
    return juce::File(ZEFRIN_TEST_GOLDEN_DIR).getChildFile("../../../resources/presets").getChildFile(name);
}

inline bool regeneratingGoldenFiles()
{
    const char* value = std::getenv("ZEFRIN_REGENERATE_GOLDEN");
    return value != nullptr && juce::String(value) == "1";
}
} // namespace test_support
