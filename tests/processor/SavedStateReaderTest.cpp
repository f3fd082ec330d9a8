#include "presets/XmlShape.h"
#include "processor/SavedStateReader.h"
#include "support/GoldenFiles.h"
#include "support/HostStateChunk.h"

#include <gtest/gtest.h>

namespace
{
juce::String nested(int depth, const juce::String& inner = {})
{
    return juce::String::repeatedString("<a>", depth) + inner + juce::String::repeatedString("</a>", depth);
}
} // namespace

TEST(SavedStateReader, ReadsAStoredStateAsTheFrameworkDoes)
{
    juce::MemoryBlock chunk;
    ASSERT_TRUE(test_support::goldenFile("DefaultState.vc2").loadFileAsData(chunk));
    const auto xml = SavedStateReader::read(chunk.getData(), static_cast<int>(chunk.getSize()));
    const auto framework = juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
    ASSERT_NE(xml, nullptr);
    ASSERT_NE(framework, nullptr);
    EXPECT_TRUE(xml->isEquivalentTo(framework.get(), false));
}

// The scan follows the parser: what it cannot see as nesting (quoted text, comments, character
// data) does not count, and what would send the parser elsewhere is refused.
TEST(SavedStateReader, RefusesOnlyWhatIsTooDeepOrLeadsTheParserAside)
{
    const struct
    {
        const char* name;
        juce::String text;
        bool safe;
    } cases[] = {
        {"flat state", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters PresetName=\"A &amp; B &#233;\">"
                       "<PARAM id=\"DelayTime\" value=\"3\"/></Parameters>",
         true},
        {"nesting at the limit", nested(SavedStateReader::maxNestingDepth), true},
        {"nesting beyond the limit", nested(SavedStateReader::maxNestingDepth + 1), false},
        {"closing tags inside quotes close nothing",
         "<r x=\"" + juce::String::repeatedString("</a>", 10) + "\">" + nested(SavedStateReader::maxNestingDepth) + "</r>",
         false},
        {"tags inside a comment and character data", "<r><!-- " + nested(1000) + " --><![CDATA[<a><a>]]></r>", true},
        {"an unknown entity that skips closing tags", "<r>" + juce::String::repeatedString("<a>&q</a>;", 1000) + "</r>",
         false},
        {"a document type", "<!DOCTYPE r [<!ENTITY e \"<a>\">]><r>&e;</r>", false},
        {"a quote where no value starts", "<r><a \"x>" + nested(1000) + "</r>", false},
        {"entities in one value at the limit",
         "<r v=\"" + juce::String::repeatedString("&amp;", XmlShape::maxEntitiesPerValue) + "\"/>", true},
        {"entities in one value beyond the limit",
         "<r v=\"" + juce::String::repeatedString("&amp;", XmlShape::maxEntitiesPerValue + 1) + "\"/>", false},
        {"an unterminated comment", "<r><!-- ", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SavedStateReader::isSafeToParse(c.text), c.safe) << c.name;
}

TEST(SavedStateReader, RefusesTextBeyondTheSizeLimitBeforeReadingIt)
{
    const juce::String name = juce::String::repeatedString("A", SavedStateReader::maxTextBytes);
    const auto chunk = test_support::wrapStateText("<Parameters PresetName=\"" + name + "\"/>");
    EXPECT_EQ(SavedStateReader::read(chunk.getData(), static_cast<int>(chunk.getSize())), nullptr);
    const auto small = test_support::wrapStateText("<Parameters PresetName=\"A\"/>");
    EXPECT_NE(SavedStateReader::read(small.getData(), static_cast<int>(small.getSize())), nullptr);
}
