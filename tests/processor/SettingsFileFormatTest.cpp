#include "processor/SettingsFileFormat.h"
#include "support/OutsideText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A settings file as the framework lays it out, its strings given as bytes.
std::vector<char> fileOf(const std::vector<std::string>& strings)
{
    juce::MemoryOutputStream file;
    file.write("CPRP", 4);
    {
        juce::GZIPCompressorOutputStream packer(file, 9);
        packer.writeInt(static_cast<int>(strings.size() / 2));
        for (const auto& bytes : strings)
            packer.write(bytes.c_str(), bytes.size() + 1);
    }
    return {static_cast<const char*>(file.getData()), static_cast<const char*>(file.getData()) + file.getDataSize()};
}

// Text that is not UTF-8 is refused as it is read, and never written: the framework's own check
// lets overlong forms and surrogates through, and its stream wrote such a value short of its end.
TEST(SettingsFileFormatTest, TextThatIsNotUtf8IsNeitherReadNorWritten)
{
    const std::vector<std::pair<const char*, std::string>> cases{
        {"an overlong zero", "FACTORY/A\xc0\x80" "B"},
        {"an overlong slash", "FACTORY\xe0\x80\xaf" "A"},
        {"an overlong letter", "\xf0\x80\x81\x81" "FACTORY/A"},
        {"a surrogate", "FACTORY/\xed\xa0\x80"},
        {"a stray continuation byte", "\x80" "FACTORY/A"},
        {"a Latin-1 letter", "FACTORY/Voil\xe0"},
    };
    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE(what);
        EXPECT_FALSE(SettingsFileFormat::read(fileOf({"Favourites", bytes})).has_value());
        EXPECT_FALSE(SettingsFileFormat::read(fileOf({bytes, "FACTORY/A"})).has_value());
        const auto text = test_support::textAsReadFromOutside(bytes);
        EXPECT_FALSE(SettingsFileFormat::write({{"Favourites", text}}).has_value());
    }

    // Characters of every length are text.
    const std::string valid = "FACTORY/\xc3\x87" "a \xe2\x82\xac \xf0\x9f\x8e\xb8";
    const auto read = SettingsFileFormat::read(fileOf({"Favourites", valid}));
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front().second, juce::String::fromUTF8(valid.data(), static_cast<int>(valid.size())));
}
} // namespace
