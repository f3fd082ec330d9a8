/*
 * Checks a reader that turns a saved plug-in state chunk into an XML element, and the conversion
 * of that element into a parameter tree. Support helpers wrap text or XML the way the framework
 * stores it, and readChunk passes those bytes to SavedStateReader::read, which gives null when it
 * refuses them. One test compares the reader with the framework's own reader on a stored golden
 * file. Another walks a table of well-formed and malformed texts placed around the reader's limits
 * on nesting depth, attributes, elements and text size. The rest check that only known elements
 * and attributes survive, and that the largest states the plug-in writes are still read.
 */
#include "presets/PresetText.h"
#include "processor/SavedStateReader.h"
#include "support/GoldenFiles.h"
#include "support/HostStateChunk.h"
#include "support/XmlPieces.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using test_support::attributes;
using test_support::repeated;
using test_support::wrapStateBytes;

std::unique_ptr<juce::XmlElement> readChunk(const juce::MemoryBlock& chunk)
{
    // The size is narrowed to int because read takes an int length, as the framework's binary
    // reader does.
    return SavedStateReader::read(chunk.getData(), static_cast<int>(chunk.getSize()));
}

// One known parameter element, reused so most cases hold something the plug-in would keep.
const std::string param = "<PARAM id=\"DelayTime\" value=\"3\"/>";
} // namespace

TEST(SavedStateReader, ReadsAStoredStateAsTheFrameworkDoes)
{
    juce::MemoryBlock chunk;
    ASSERT_TRUE(test_support::goldenFile("DefaultState.vc2").loadFileAsData(chunk));
    const auto xml = readChunk(chunk);
    // The framework's reader on the same bytes is the reference: both the XML and the tree built
    // from it must match its result.
    const auto framework = juce::AudioProcessor::getXmlFromBinary(chunk.getData(), static_cast<int>(chunk.getSize()));
    ASSERT_NE(xml, nullptr);
    ASSERT_NE(framework, nullptr);
    EXPECT_TRUE(xml->isEquivalentTo(framework.get(), false));
    EXPECT_TRUE(SavedStateReader::toParameterTree(*xml).isEquivalentTo(juce::ValueTree::fromXml(*framework)));
}

// What the plug-in saves, and whatever a later version or a person may add around it, within
// bounds that every state the plug-in saves stays far inside; what is not well-formed is refused.
TEST(SavedStateReader, ReadsWellFormedStatesWithinTheBounds)
{
    // Nesting maxNestingDepth - 1 elements inside the root puts the innermost exactly at the
    // limit; a limit of 4, for example, gives three nested a elements inside Parameters. A limit
    // of 1 or less leaves nothing to nest, so the string stays empty.
    const std::string deepest = SavedStateReader::maxNestingDepth > 1
                                    ? repeated("<a>", SavedStateReader::maxNestingDepth - 1)
                                          + repeated("</a>", SavedStateReader::maxNestingDepth - 1)
                                    : std::string();
    // Each row carries a name so a failing row identifies itself, and read says whether a non-null
    // result is expected.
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
         true},
        {"a document type with an empty internal subset", "<!DOCTYPE Parameters [ ]><Parameters>" + param
                                                               + "</Parameters>",
         true},
        {"a document type that declares an entity",
         "<!DOCTYPE Parameters [<!ENTITY e \"x\">]><Parameters>" + param + "</Parameters>", false},
        {"a parameter-entity reference in the document type",
         "<!DOCTYPE Parameters [%e;]><Parameters>" + param + "</Parameters>", false},
        // Each element is closed right after the byte; a reader that takes the byte for the lead
        // of a four-byte character finds no closing tag and nests them all.
        {"invalid UTF-8 that hides closing tags",
         "<Parameters>" + param + repeated("<a>\xF1</a>", 100) + "</Parameters>", false},
        {"the same with a valid character", "<Parameters>" + param + repeated("<a>\xC3\xA9</a>", 100) + "</Parameters>",
         true},
        {"an overlong encoding of \"<\"", "<Parameters PresetName=\"\xC0\xBC\"/>", false},
        {"nesting at the limit", "<Parameters>" + deepest + "</Parameters>", true},
        {"nesting beyond the limit", "<Parameters><a>" + deepest + "</a></Parameters>", false},
        {"a parameter inside a parameter", "<Parameters><PARAM><PARAM/></PARAM></Parameters>", true},
        {"an element a later version writes",
         "<Parameters>" + param + "<EDITOR width=\"800\" height=\"600\"/></Parameters>", true},
        {"an element with content a later version writes",
         "<Parameters>" + param + "<EDITOR><Size w=\"1\">text &amp; <![CDATA[<x>]]><!-- c --></Size></EDITOR>"
             + "</Parameters>",
         true},
        {"another root", "<Foo/>", false},
        {"attributes on one element at the limit",
         "<Parameters" + attributes(SavedStateReader::maxAttributesPerElement) + "/>", true},
        {"attributes on one element beyond the limit",
         "<Parameters" + attributes(SavedStateReader::maxAttributesPerElement + 1) + "/>", false},
        {"attributes on a skipped element beyond the limit",
         "<Parameters><EDITOR" + attributes(SavedStateReader::maxAttributesPerElement + 1) + "/></Parameters>", false},
        {"an attribute twice on a skipped element", "<Parameters><EDITOR a=\"1\" a=\"2\"/></Parameters>", false},
        {"attributes without space between", "<Parameters><EDITOR a=\"1\"b=\"2\"/></Parameters>", false},
        {"elements at the limit", "<Parameters>" + repeated(param, SavedStateReader::maxElements - 1) + "</Parameters>",
         true},
        {"elements beyond the limit", "<Parameters>" + repeated(param, SavedStateReader::maxElements) + "</Parameters>",
         false},
        {"skipped elements beyond the limit",
         "<Parameters>" + repeated("<EDITOR/>", SavedStateReader::maxElements) + "</Parameters>", false},
        {"text inside the state", "<Parameters>text" + param + "</Parameters>", true},
        {"a comment", "<Parameters><!-- -->" + param + "</Parameters>", true},
        {"a comment before and after the root", "<?xml version=\"1.0\"?><!-- a --><Parameters>" + param
                                                    + "</Parameters><!-- b -->\n",
         true},
        {"a comment holding \"--\"", "<Parameters><!-- a -- b -->" + param + "</Parameters>", false},
        {"a comment left open", "<Parameters><!-- " + param + "</Parameters>", false},
        {"character data", "<Parameters><![CDATA[x]]></Parameters>", true},
        {"character data left open", "<Parameters><![CDATA[x</Parameters>", false},
        {"a processing instruction", "<Parameters><?editor zoom?>" + param + "</Parameters>", true},
        {"an unknown entity", "<Parameters PresetName=\"&e;\"/>", false},
        {"an unknown entity in skipped text", "<Parameters>&e;</Parameters>", false},
        {"a character reference to zero", "<Parameters PresetName=\"&#0;\"/>", false},
        {"a closing tag of another element", "<Parameters>" + param + "</PARAM>", false},
        {"a skipped element closed by another name", "<Parameters><EDITOR></Size></Parameters>", false},
        {"a skipped element left open", "<Parameters><EDITOR></Parameters>", false},
        {"an element left open", "<Parameters>" + param, false},
        {"something after the state", "<Parameters/><Parameters/>", false},
        {"a byte-order mark before the declaration",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Parameters>" + param + "</Parameters>", true},
        {"a byte-order mark before the root", "\xEF\xBB\xBF<Parameters>" + param + "</Parameters>", true},
        {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF<Parameters>" + param + "</Parameters>", false},
        {"a byte-order mark after the declaration",
         "<?xml version=\"1.0\"?>\xEF\xBB\xBF<Parameters>" + param + "</Parameters>", false},
        {"a byte-order mark only", "\xEF\xBB\xBF", false},
        {"nothing", "", false},
    };
    // EXPECT reports a failure and carries on, so every row is checked in one run; wrapStateBytes
    // first frames the text as a stored chunk.
    for (const auto& c : cases)
        EXPECT_EQ(readChunk(wrapStateBytes(c.text)) != nullptr, c.read) << c.name;
}

// What the plug-in knows is read wherever it stands; the rest leaves nothing behind.
TEST(SavedStateReader, KeepsOnlyWhatThePlugInKnows)
{
    // The input mixes text, comments, a processing instruction, an EDITOR nested inside a PARAM,
    // and a PARAM nested inside an EDITOR. The PARAM under EDITOR must vanish with the rest of the
    // unknown content, leaving only the two top-level parameters.
    const auto xml = readChunk(wrapStateBytes("<!-- saved --><Parameters PresetName=\"A\">\n  text<!-- c -->"
                                              "<PARAM id=\"DelayTime\" value=\"3\">more<EDITOR/></PARAM>"
                                              "<EDITOR width=\"800\"><PARAM id=\"Inner\" value=\"1\"/></EDITOR>"
                                              "<?pi x?><PARAM id=\"DryWet\" value=\"23\"/></Parameters>"));
    ASSERT_NE(xml, nullptr);
    // The expected element keeps only PresetName on the root, plus id and value on each parameter.
    const auto* expected = "<Parameters PresetName=\"A\"><PARAM id=\"DelayTime\" value=\"3\"/>"
                           "<PARAM id=\"DryWet\" value=\"23\"/></Parameters>";
    // Passing false makes attribute order count; the single-line dump shows what was actually read
    // when the two differ.
    EXPECT_TRUE(xml->isEquivalentTo(juce::parseXML(expected).get(), false))
        << xml->toString(juce::XmlElement::TextFormat().singleLine());
}

// Attributes the plug-in does not write are not kept: a typed one never reaches the framework's
// decoding, and none of them is saved again.
TEST(SavedStateReader, DropsAttributesThePlugInDoesNotWrite)
{
    // The base64: and int: attributes and the unknown Other are dropped, which leaves one
    // attribute on the root and two on the PARAM.
    const auto xml = readChunk(wrapStateBytes("<Parameters PresetName=\"A\" base64:Blob=\"-1.\" Other=\"x\">"
                                            "<PARAM id=\"DelayTime\" value=\"3\" int:Size=\"600000000\"/></Parameters>"));
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getNumAttributes(), 1);
    EXPECT_EQ(xml->getStringAttribute("PresetName"), "A");
    ASSERT_NE(xml->getFirstChildElement(), nullptr);
    EXPECT_EQ(xml->getFirstChildElement()->getNumAttributes(), 2);

    // The tree holds the one root property and one child, whose value is still the text "3".
    const auto tree = SavedStateReader::toParameterTree(*xml);
    EXPECT_EQ(tree.getNumProperties(), 1);
    ASSERT_EQ(tree.getNumChildren(), 1);
    EXPECT_EQ(tree.getChild(0).getProperty("value").toString(), "3");
}

TEST(SavedStateReader, RefusesTextBeyondTheSizeLimitBeforeReadingIt)
{
    // Builds a state whose length is the framing plus nameBytes, where the framing is the length
    // with an empty name.
    const auto state = [](std::size_t nameBytes) {
        return "<Parameters PresetName=\"" + std::string(nameBytes, 'A') + "\"/>";
    };
    const auto framing = state(0).size();
    // One byte over maxTextBytes is refused and exactly maxTextBytes is read. For example, with a
    // framing of 30 and a limit of 1000, names of 971 and 970 bytes give texts of 1001 and 1000
    // bytes.
    EXPECT_EQ(readChunk(wrapStateBytes(state(SavedStateReader::maxTextBytes - framing + 1))), nullptr);
    EXPECT_NE(readChunk(wrapStateBytes(state(SavedStateReader::maxTextBytes - framing))), nullptr);
}

// Whatever the plug-in writes, it reads again: the framework writes every character outside
// printable ASCII as a reference, up to ten characters each.
TEST(SavedStateReader, ReadsTheLargestStatesThePlugInWrites)
{
    // U+10FFFF is the highest code point, so every copy in the name is written as the longest
    // reference. The name repeats it PresetText::longestName times.
    const juce::String widest = juce::String::charToString(static_cast<juce::juce_wchar>(0x10FFFF));
    const juce::String accent = juce::String::charToString(static_cast<juce::juce_wchar>(0xE9));
    juce::XmlElement state("Parameters");
    state.setAttribute("PresetName", juce::String::repeatedString(widest, PresetText::longestName));
    state.setAttribute("HasPresetBeenModified", 1);
    for (int i = 0; i < 100; ++i)
    {
        auto* entry = state.createNewChildElement("PARAM");
        entry->setAttribute("id", "Parameter" + juce::String(i));
        // Parameter 0 holds 5000 accented characters, each written as a reference. The other 99
        // each hold the text of a large negative number.
        entry->setAttribute("value", i == 0 ? juce::String::repeatedString(accent, 5000) : juce::String(-1.0e38 / 3));
    }
    // wrapStateXml serialises the element as the plug-in saves it, so the check below is a round
    // trip at the size extremes.
    const auto chunk = test_support::wrapStateXml(state);

    const auto xml = readChunk(chunk);
    ASSERT_NE(xml, nullptr);
    // The element read must equal the one written, attribute order included.
    EXPECT_TRUE(xml->isEquivalentTo(&state, false));
}
