#include "HostingFixture.h"
#include "support/HostStateChunk.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

// States anyone can make, or a damaged project leaves behind, restored as a host restores a
// project. Each must end quickly with the plug-in in a defined state, never crash or hang the host.
namespace
{
using test_support::unwrapStateXml;
using test_support::wrapStateBytes;
using test_support::wrapStateText;
using test_support::wrapStateXml;

const juce::String trailerName = "JUCEPrivateData";

// A state a host saved, with settings other than the earlier ones.
juce::MemoryBlock savedState()
{
    auto source = loadBuiltPlugin();
    source->setParameterFromText("DelayTime", "21");
    source->setParameterFromText("DelayLineCount", "2");
    return source->saveComponentState();
}

juce::MemoryBlock deeplyNested(const juce::MemoryBlock&)
{
    constexpr int depth = 100000;
    juce::MemoryOutputStream xml;
    xml << "<Parameters PresetName=\"BRIGHT\"><PARAM id=\"DelayTime\" value=\"3\"/>";
    for (int i = 0; i < depth; ++i)
        xml << "<a>";
    for (int i = 0; i < depth; ++i)
        xml << "</a>";
    xml << "</Parameters>";
    return wrapStateText(xml.toString());
}

juce::MemoryBlock withRootAttribute(const juce::MemoryBlock& saved, const juce::String& name, const juce::String& value)
{
    auto xml = unwrapStateXml(saved);
    xml->setAttribute(name, value);
    return wrapStateXml(*xml);
}

juce::MemoryBlock hugePresetName(const juce::MemoryBlock& saved)
{
    return withRootAttribute(saved, "PresetName", juce::String::repeatedString("A", 3000000));
}

// Within every size bound; only the first 255 characters name a preset.
juce::MemoryBlock longPresetName(const juce::MemoryBlock& saved)
{
    return withRootAttribute(saved, "PresetName", juce::String::repeatedString("A", 60000));
}

// The framework's value tree decodes such an attribute into a block of the size it claims.
juce::MemoryBlock typedAttributeOfNegativeSize(const juce::MemoryBlock& saved)
{
    return withRootAttribute(saved, "base64:Blob", "-1.");
}

juce::MemoryBlock typedAttributeOfSixHundredMegabytes(const juce::MemoryBlock& saved)
{
    return withRootAttribute(saved, "base64:Blob", "600000000.");
}

// As large as crafted texts that passed the earlier checks were.
constexpr std::size_t megabyte = 1000 * 1000;

// The saved state with numbered pieces in its root's start tag or before its end tag, 1 MB in all.
juce::MemoryBlock megabyteInsideSavedState(const juce::MemoryBlock& saved, bool inStartTag,
                                           const std::function<std::string(int)>& piece)
{
    const auto text = unwrapStateXml(saved)->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader());
    const auto split = inStartTag ? text.indexOfChar('>') : text.lastIndexOf("</");
    std::string middle;
    for (int i = 0; middle.size() + static_cast<std::size_t>(text.length()) < megabyte; ++i)
        middle += piece(i);
    return wrapStateBytes(text.substring(0, split).toStdString() + middle + text.substring(split).toStdString());
}

std::string descendingName(int i)
{
    std::string name(1, 'n');
    name += std::to_string(99999999 - i);
    return name;
}

// Adding an attribute checks all earlier ones, and so does saving them again.
juce::MemoryBlock hundredThousandRootAttributes(const juce::MemoryBlock& saved)
{
    return megabyteInsideSavedState(saved, true, [](int i) {
        std::string attribute(" a");
        attribute += std::to_string(i);
        return attribute += "=\"1\"";
    });
}

// Each new name goes to the front of the framework's sorted pool of names.
juce::MemoryBlock descendingElementNames(const juce::MemoryBlock& saved)
{
    return megabyteInsideSavedState(saved, false, [](int i) {
        std::string element(1, '<');
        element += descendingName(i);
        return element += "/>";
    });
}

juce::MemoryBlock descendingAttributeNames(const juce::MemoryBlock& saved)
{
    return megabyteInsideSavedState(saved, false, [](int i) {
        std::string element("<PARAM");
        for (int j = 0; j < 10; ++j)
            ((element += ' ') += descendingName(i * 10 + j)) += "=\"1\"";
        return element += "/>";
    });
}

// Each reference is appended to the whole value read so far.
juce::MemoryBlock entitiesAfterAMegabyteValue(const juce::MemoryBlock& saved)
{
    auto text = unwrapStateXml(saved)->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
    std::string value(megabyte - text.size() - 4096 * 5 - 10, 'a');
    for (int i = 0; i < 4096; ++i)
        value += "&amp;";
    text.insert(text.find('>'), " Note=\"" + value + "\"");
    return wrapStateBytes(text);
}

// The saved state with the text inserted before the root's end tag.
juce::MemoryBlock savedStateWith(const juce::MemoryBlock& saved, const std::string& inside)
{
    auto text = unwrapStateXml(saved)->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
    text.insert(text.rfind("</"), inside);
    return wrapStateBytes(text);
}

// A lead byte of a four-byte character swallows the closing tag after it: nested 500 deep for a
// reader that walks characters; for one that walks bytes, the saved state with 500 elements of a
// later version, well inside every bound. Only the UTF-8 check refuses it.
juce::MemoryBlock invalidUtf8HidingNesting(const juce::MemoryBlock& saved)
{
    std::string elements;
    for (int i = 0; i < 500; ++i)
        elements += "<a>\xF1</a>";
    return savedStateWith(saved, elements);
}

// What a later version may write beside the parameters: each loses nothing this version knows.
juce::MemoryBlock editorElementAfterTheParameters(const juce::MemoryBlock& saved)
{
    return savedStateWith(saved, "<EDITOR width=\"800\" height=\"600\"/>");
}

juce::MemoryBlock childElementHoldingText(const juce::MemoryBlock& saved)
{
    return savedStateWith(saved, "<Note lang=\"en\">A &amp; B<Line>1</Line></Note>");
}

juce::MemoryBlock commentBeforeTheRoot(const juce::MemoryBlock& saved)
{
    const auto text =
        unwrapStateXml(saved)->toString(juce::XmlElement::TextFormat().singleLine().withoutHeader()).toStdString();
    return wrapStateBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved by a later version -->\n" + text);
}

// The framework writes each of them back as "&#233;"; the plug-in must read what it wrote.
juce::MemoryBlock fiveThousandAccentedCharacters(const juce::MemoryBlock& saved)
{
    const auto accents = juce::String::repeatedString(juce::String::charToString(0xE9), 5000);
    auto xml = unwrapStateXml(saved);
    xml->setAttribute("Note", accents);
    auto* unknown = xml->createNewChildElement("PARAM");
    unknown->setAttribute("id", "Note");
    unknown->setAttribute("value", accents);
    return wrapStateXml(*xml);
}

// The framework's trailer after the plug-in's chunk: a zero, the private data, its size, its name.
// The private data keeps its type and claims two billion properties.
juce::MemoryBlock garbageTrailer(const juce::MemoryBlock& saved)
{
    const auto nameBytes = static_cast<size_t>(trailerName.length());
    uint64_t dataBytes = 0;
    std::memcpy(&dataBytes, static_cast<const char*>(saved.getData()) + saved.getSize() - nameBytes - 8, 8);
    const size_t chunkBytes = saved.getSize() - nameBytes - 8 - static_cast<size_t>(dataBytes) - 8;

    juce::MemoryOutputStream garbage;
    garbage.write(trailerName.toRawUTF8(), nameBytes + 1);
    garbage.writeCompressedInt(0x7fffffff);
    for (int i = 0; i < 100; ++i)
        garbage.writeByte(static_cast<char>(0x5a ^ i));

    juce::MemoryOutputStream state;
    state.write(saved.getData(), chunkBytes);
    state.writeInt64(0);
    state.write(garbage.getData(), garbage.getDataSize());
    state.writeInt64(static_cast<juce::int64>(garbage.getDataSize()));
    state << trailerName;
    return state.getMemoryBlock();
}

// Restores, then saves as the host's next save does, on a thread of its own that takes the
// message thread's part for the time, so the framework's message lock around the calls does not
// wait for this thread; waits at most the bound. False when the two have not ended: the plug-in
// is still that thread's, and is left to it.
bool restoreAndSaveOnLoadingThread(std::unique_ptr<HostedPlugin>& plugin, const juce::MemoryBlock& state,
                                   juce::MemoryBlock& savedAgain, std::chrono::milliseconds bound)
{
    auto finished = std::make_shared<juce::WaitableEvent>();
    auto saved = std::make_shared<juce::MemoryBlock>();
    HostedPlugin* target = plugin.get();
    std::thread([target, state, finished, saved] {
        juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
        target->restoreComponentState(state);
        *saved = target->saveComponentState();
        finished->signal();
    }).detach();
    const bool ended = finished->wait(static_cast<double>(bound.count()));
    juce::MessageManager::getInstance()->setCurrentThreadAsMessageThread();
    if (!ended)
        (void) plugin.release();
    else
        savedAgain = *saved;
    return ended;
}
} // namespace

struct HostileState
{
    const char* name;
    std::function<juce::MemoryBlock(const juce::MemoryBlock& saved)> make;
    // Otherwise the state is refused and the earlier parameters stay.
    bool loadsTheSavedParameters;
};

void PrintTo(const HostileState& state, std::ostream* out) { *out << state.name; }

class HostedChorusHostileStateThread : public testing::TestWithParam<HostileState>
{
};

TEST_P(HostedChorusHostileStateThread, EndsQuicklyInADefinedState)
{
    const HostileState& hostile = GetParam();
    const juce::MemoryBlock saved = savedState();
    const auto savedPositions = [&] {
        auto reference = loadBuiltPlugin();
        reference->restoreComponentState(saved);
        return parameterPositions(*reference);
    }();

    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setParameterFromText("DelayTime", "12"));
    const auto earlierPositions = parameterPositions(*plugin);
    ASSERT_NE(earlierPositions, savedPositions);

    // Only a hang guard: every case ends well under a second.
    juce::MemoryBlock savedAgain;
    ASSERT_TRUE(restoreAndSaveOnLoadingThread(plugin, hostile.make(saved), savedAgain, std::chrono::seconds(30)))
        << hostile.name << ": restoring and saving again did not end within 30 s";

    EXPECT_EQ(parameterPositions(*plugin), hostile.loadsTheSavedParameters ? savedPositions : earlierPositions);
    EXPECT_EQ(plugin->processor().getBypassParameter()->getValue(), 0.0f);
    juce::AudioBuffer<float> audio = testTone(4800);
    plugin->render(audio, 512);
    EXPECT_TRUE(allFinite(audio));
    // What it saved again, the plug-in restores.
    auto restored = loadBuiltPlugin();
    ASSERT_TRUE(restored->setParameterFromText("DelayTime", "3"));
    restored->restoreComponentState(savedAgain);
    EXPECT_EQ(parameterPositions(*restored), parameterPositions(*plugin)) << "the plug-in refused its own state";
}

INSTANTIATE_TEST_SUITE_P(Table, HostedChorusHostileStateThread,
                         testing::Values(
                             HostileState{"NestedHundredThousandDeep", deeplyNested, false},
                             HostileState{"ThreeMillionCharacterPresetName", hugePresetName, false},
                             HostileState{"SixtyThousandCharacterPresetName", longPresetName, true},
                             HostileState{"GarbagePrivateDataTrailer", garbageTrailer, true},
                             HostileState{"InvalidUtf8HidingNesting", invalidUtf8HidingNesting, false},
                             HostileState{"EditorElementAfterTheParameters", editorElementAfterTheParameters, true},
                             HostileState{"ChildElementHoldingText", childElementHoldingText, true},
                             HostileState{"CommentBeforeTheRoot", commentBeforeTheRoot, true},
                             HostileState{"TypedAttributeOfNegativeSize", typedAttributeOfNegativeSize, true},
                             HostileState{"TypedAttributeOfSixHundredMegabytes", typedAttributeOfSixHundredMegabytes,
                                          true},
                             HostileState{"HundredThousandRootAttributes", hundredThousandRootAttributes, false},
                             HostileState{"DescendingElementNames", descendingElementNames, false},
                             HostileState{"DescendingAttributeNames", descendingAttributeNames, false},
                             HostileState{"EntitiesAfterAMegabyteValue", entitiesAfterAMegabyteValue, false},
                             HostileState{"FiveThousandAccentedCharacters", fiveThousandAccentedCharacters, true}),
                         [](const testing::TestParamInfo<HostileState>& row) { return std::string(row.param.name); });
