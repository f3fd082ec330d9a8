#include "presets/PresetText.h"
#include "processor/SavedStateReader.h"
#include "support/GoldenFiles.h"
#include "support/HostStateChunk.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using test_support::wrapStateBytes;

std::unique_ptr<juce::XmlElement> readChunk(const juce::MemoryBlock& chunk)
{
    return SavedStateReader::read(chunk.getData(), static_cast<int>(chunk.getSize()));
}

std::string repeated(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

std::string attributes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " a" + std::to_string(i) + "=\"1\"";
    return text;
}

const std::string param = "<PARAM id=\"DelayTime\" value=\"3\"/>";
} // namespace

TEST(SavedStateReader, ReadsAStoredStateAsTheFrameworkDoes)
{
    juce::MemoryBlock chunk;
    ASSERT_TRUE(test_support::goldenFile("DefaultState.vc2").loadFileAsData(chunk));
    const auto xml = readChunk(chunk);
    const auto framework = juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
    ASSERT_NE(xml, nullptr);
    ASSERT_NE(framework, nullptr);
    EXPECT_TRUE(xml->isEquivalentTo(framework.get(), false));
    EXPECT_TRUE(SavedStateReader::toParameterTree(*xml).isEquivalentTo(juce::ValueTree::fromXml(*framework)));
}

// Only the shape the plug-in saves, with bounds that every state it saves stays far inside.
TEST(SavedStateReader, TakesOnlyTheShapeThePlugInSaves)
{
    const struct
    {
        const char* name;
        std::string text;
        bool read;
    } cases[] = {
        {"flat state",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters PresetName=\"A &amp; B &#233;\">" + param
             + "</Parameters>",
         true},
        {"the same state with a document type", "<!DOCTYPE Parameters><Parameters PresetName=\"A\">" + param
                                                    + "</Parameters>",
         false},
        {"invalid UTF-8 that hides closing tags",
         "<Parameters>" + repeated("<PARAM>\xF1</>", 1000) + "</Parameters>", false},
        {"an overlong encoding of \"<\"", "<Parameters PresetName=\"\xC0\xBC\"/>", false},
        {"nesting deeper than a state", "<Parameters><PARAM><PARAM/></PARAM></Parameters>", false},
        {"an element the plug-in does not write", "<Parameters>" + param + "<Extra/></Parameters>", false},
        {"another root", "<Foo/>", false},
        {"attributes on one element at the limit",
         "<Parameters" + attributes(SavedStateReader::maxAttributesPerElement) + "/>", true},
        {"attributes on one element beyond the limit",
         "<Parameters" + attributes(SavedStateReader::maxAttributesPerElement + 1) + "/>", false},
        {"elements at the limit", "<Parameters>" + repeated(param, SavedStateReader::maxElements - 1) + "</Parameters>",
         true},
        {"elements beyond the limit", "<Parameters>" + repeated(param, SavedStateReader::maxElements) + "</Parameters>",
         false},
        {"text inside the state", "<Parameters>text" + param + "</Parameters>", false},
        {"a comment", "<Parameters><!-- -->" + param + "</Parameters>", false},
        {"character data", "<Parameters><![CDATA[x]]></Parameters>", false},
        {"an unknown entity", "<Parameters PresetName=\"&e;\"/>", false},
        {"a character reference to zero", "<Parameters PresetName=\"&#0;\"/>", false},
        {"a closing tag of another element", "<Parameters>" + param + "</PARAM>", false},
        {"an element left open", "<Parameters>" + param, false},
        {"something after the state", "<Parameters/><Parameters/>", false},
        {"nothing", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readChunk(wrapStateBytes(c.text)) != nullptr, c.read) << c.name;
}

// Attributes the plug-in does not write are not kept: a typed one never reaches the framework's
// decoding, and none of them is saved again.
TEST(SavedStateReader, DropsAttributesThePlugInDoesNotWrite)
{
    const auto xml = readChunk(wrapStateBytes("<Parameters PresetName=\"A\" base64:Blob=\"-1.\" Other=\"x\">"
                                            "<PARAM id=\"DelayTime\" value=\"3\" int:Size=\"600000000\"/></Parameters>"));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getNumAttributes(), 1);
    EXPECT_EQ(xml->getStringAttribute("PresetName"), "A");
    ASSERT_NE(xml->getFirstChildElement(), nullptr);
    EXPECT_EQ(xml->getFirstChildElement()->getNumAttributes(), 2);

    const auto tree = SavedStateReader::toParameterTree(*xml);
    EXPECT_EQ(tree.getNumProperties(), 1);
    ASSERT_EQ(tree.getNumChildren(), 1);
    EXPECT_EQ(tree.getChild(0).getProperty("value").toString(), "3");
}

TEST(SavedStateReader, RefusesTextBeyondTheSizeLimitBeforeReadingIt)
{
    const auto state = [](std::size_t nameBytes) {
        return "<Parameters PresetName=\"" + std::string(nameBytes, 'A') + "\"/>";
    };
    const auto framing = state(0).size();
    EXPECT_EQ(readChunk(wrapStateBytes(state(SavedStateReader::maxTextBytes - framing + 1))), nullptr);
    EXPECT_NE(readChunk(wrapStateBytes(state(SavedStateReader::maxTextBytes - framing))), nullptr);
}

// Whatever the plug-in writes, it reads again: the framework writes every character outside
// printable ASCII as a reference, up to ten characters each.
TEST(SavedStateReader, ReadsTheLargestStatesThePlugInWrites)
{
    const juce::String widest = juce::String::charToString(static_cast<juce::juce_wchar>(0x10FFFF));
    const juce::String accent = juce::String::charToString(static_cast<juce::juce_wchar>(0xE9));
    juce::XmlElement state("Parameters");
    state.setAttribute("PresetName", juce::String::repeatedString(widest, PresetText::longestName));
    state.setAttribute("HasPresetBeenModified", 1);
    for (int i = 0; i < 100; ++i)
    {
        auto* entry = state.createNewChildElement("PARAM");
        entry->setAttribute("id", "Parameter" + juce::String(i));
        entry->setAttribute("value", i == 0 ? juce::String::repeatedString(accent, 5000) : juce::String(-1.0e38 / 3));
    }
    const auto chunk = test_support::wrapStateXml(state);

    const auto xml = readChunk(chunk);
    ASSERT_NE(xml, nullptr);
    EXPECT_TRUE(xml->isEquivalentTo(&state, false));
}
