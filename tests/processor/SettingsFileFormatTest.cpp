#include "processor/SettingsFileFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Text that does not compress: the packed file is as large as its content, or larger.
juce::String randomText(juce::Random& random, int bytes)
{
    std::string text(static_cast<std::size_t>(bytes), ' ');
    for (auto& c : text)
        c = static_cast<char>(0x21 + random.nextInt(0x5e));
    return juce::String::fromUTF8(text.data(), bytes);
}

// What the plug-in writes, it reads back: the writer refuses exactly what the reader would,
// around both of the reader's bounds.
TEST(SettingsFileFormatTest, WhatIsWrittenIsReadBack)
{
    juce::Random random(7);
    constexpr auto bound = static_cast<int>(SettingsFileFormat::largestContentSize);
    // The count, the key and the two string ends.
    constexpr int overhead = 4 + 10 + 2;
    for (const int valueBytes : {0, 1000, bound / 2, bound - overhead - 600, bound - overhead, bound - overhead + 1, bound})
    {
        for (const bool compressible : {true, false})
        {
            SCOPED_TRACE(juce::String(valueBytes) + (compressible ? " compressible" : " random"));
            const SettingsFileFormat::Values values{
                {"Favourites", compressible ? juce::String::repeatedString("FACTORY/RAINBOW\n", valueBytes / 16)
                                                  + juce::String::repeatedString("x", valueBytes % 16)
                                            : randomText(random, valueBytes)}};
            const auto bytes = SettingsFileFormat::write(values);
            if (!bytes)
            {
                EXPECT_GT(valueBytes + overhead, bound - 600) << "refused far from the bounds";
                continue;
            }
            const std::vector<char> file(static_cast<const char*>(bytes->getData()),
                                         static_cast<const char*>(bytes->getData()) + bytes->getSize());
            const auto read = SettingsFileFormat::read(file);
            ASSERT_TRUE(read.has_value()) << "written, then refused";
            EXPECT_EQ(*read, values);
        }
    }
}
} // namespace
