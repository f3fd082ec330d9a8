#include "presets/FavouritesText.h"
#include "support/RandomNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace FavouritesText
{
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << (entry.directoryName + " | " + entry.presetName).replace("\n", "<LF>").toStdString();
}
} // namespace FavouritesText

namespace
{
using FavouritesText::Entries;
using FavouritesText::Entry;
using test_support::randomName;

std::vector<Entry> entriesOf(const juce::String& text)
{
    return Entries(text).inOrder();
}

// The text as earlier versions wrote it: every name as it is.
juce::String writtenTheEarlierWay(const std::vector<Entry>& entries)
{
    juce::String text;
    for (const auto& entry : entries)
        text << entry.directoryName << "/" << entry.presetName << "\n";
    return text;
}

std::vector<Entry> distinct(const std::vector<Entry>& entries)
{
    Entries seen;
    std::vector<Entry> kept;
    for (const auto& entry : entries)
        if (seen.add(entry))
            kept.push_back(entry);
    return kept;
}

// Any name a file or folder can have, quotes, backslashes and line feeds among them, comes back
// as it was written, in its place among the others.
TEST(FavouritesTextTest, EveryNameComesBackAsItWasWritten)
{
    const auto& alphabet = test_support::awkwardNameCharacters();
    juce::Random random(31);
    for (int round = 0; round < 200; ++round)
    {
        std::vector<Entry> written;
        std::vector<FavouritesText::Change> changes;
        for (int i = 0; i < 10; ++i)
        {
            written.push_back({randomName(random, alphabet), randomName(random, alphabet)});
            changes.push_back({written.back(), true});
        }
        written = distinct(written);
        const auto text = FavouritesText::Edit({}, changes).applyTo({});
        ASSERT_EQ(entriesOf(text), written) << text;
    }
}

// A name without a double quote reads from an earlier version's file as it always did.
TEST(FavouritesTextTest, EarlierFilesReadTheSameForEveryNameWithoutAQuote)
{
    const std::vector<juce::juce_wchar> alphabet{'A', 'b', ' ', '\\', '\r', '\t', 'n', 0xe9, 0x266a, '\'', '.'};
    juce::Random random(32);
    for (int round = 0; round < 200; ++round)
    {
        std::vector<Entry> written;
        for (int i = 0; i < 10; ++i)
            written.push_back({randomName(random, alphabet), randomName(random, alphabet)});
        written = distinct(written);
        ASSERT_EQ(entriesOf(writtenTheEarlierWay(written)), written);
    }
}

TEST(FavouritesTextTest, LinesReadAsTheyWereMeant)
{
    struct Case
    {
        const char* line;
        std::vector<Entry> read;
    };
    const Case cases[] = {
        // As earlier versions wrote names with a quote: the quote is part of the name, and the
        // lines after it stay lines of their own.
        {"FACTORY/BRIGHT\nUSER/12\" VINYL\nFACTORY/SPACEY\nFACTORY/CROWDED\n",
         {{"FACTORY", "BRIGHT"}, {"USER", "12\" VINYL"}, {"FACTORY", "SPACEY"}, {"FACTORY", "CROWDED"}}},
        {"USER/\"12\\\" VINYL\"\n", {{"USER", "12\" VINYL"}}},
        {"USER/\"TWO\\nLINES\"\nUSER/TWO\n", {{"USER", "TWO\nLINES"}, {"USER", "TWO"}}},
        {"\"A/B\"/\"C\\\\D\"\n", {{"A/B", "C\\D"}}},
        {"USER/\"OPEN\n", {{"USER", "\"OPEN"}}},
        {"USER/\"A\" B\n", {{"USER", "\"A\" B"}}},
        {"USER/\"BAD\\x\"\n", {{"USER", "\"BAD\\x\""}}},
        {"\"UNCLOSED/NAME\n", {{"\"UNCLOSED", "NAME"}}},
        {"USER/MY LEAD\n\nFACTORY/RAINBOW\nno slash\nA/B/C\n", {{"USER", "MY LEAD"}, {"FACTORY", "RAINBOW"}}},
        {"USER/\"A/B\"C\n", {}},
        {"FACTORY/RAINBOW", {{"FACTORY", "RAINBOW"}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entriesOf(juce::String::fromUTF8(c.line)), c.read) << c.line;
}

// An edit changes only its own entries, whatever else the text holds, and writes the listed
// presets in list order, then the others in theirs.
TEST(FavouritesTextTest, AnEditChangesOnlyItsOwnEntries)
{
    const FavouritesText::Edit edit({{"ALL", "DEFAULT"}, {"FACTORY", "BRIGHT"}, {"FACTORY", "SPACEY"}},
                                    {{{"FACTORY", "SPACEY"}, true}, {{"USER", "GONE"}, false}});
    EXPECT_EQ(edit.applyTo("PACK/ELSEWHERE\nUSER/GONE\nFACTORY/BRIGHT\nUSER/12\" VINYL\n"),
              "FACTORY/BRIGHT\nFACTORY/SPACEY\nPACK/ELSEWHERE\nUSER/\"12\\\" VINYL\"\n");
    EXPECT_EQ(edit.applyTo(""), "FACTORY/SPACEY\n");
}
} // namespace
