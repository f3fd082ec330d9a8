/*
 * Checks the plug-in's saved component state as a host stores it: its four-byte tag and XML root,
 * a round trip that gives back the same bytes, a text with a byte-order mark, damaged or hostile
 * blobs that must change no parameter, values that are non-finite or out of range, and where the
 * restart request of a restore arrives. The HostStateChunk helpers move between XML or raw text
 * and the host's chunk bytes. After each restore, renderTone plays a tone to show that no bad
 * value reached the sound.
 */
#include "HostingFixture.h"
#include "RestartRecorder.h"
#include "support/HostStateChunk.h"
#include "support/MessageLoop.h"

#include <limits>
#include <random>
#include <string>

namespace
{
using test_support::unwrapStateXml;
using test_support::wrapStateText;

// 24000 samples of test tone, rendered in blocks of 512.
juce::AudioBuffer<float> renderTone(HostedPlugin& plugin)
{
    juce::AudioBuffer<float> audio = testTone(24000);
    plugin.render(audio, 512);
    return audio;
}
} // namespace

TEST(HostedChorusState, FreshStateNamesRainbowUnmodified)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    const juce::MemoryBlock state = plugin->saveComponentState();
    // More than the four-byte tag plus a further four bytes must be present before any XML can
    // follow.
    ASSERT_GT(state.getSize(), 8u);
    EXPECT_EQ(std::memcmp(state.getData(), "VC2!", 4), 0);

    auto xml = unwrapStateXml(state);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "Parameters");
    EXPECT_EQ(xml->getStringAttribute("PresetName"), "RAINBOW");
    // The default of true makes a missing attribute fail as well.
    EXPECT_FALSE(xml->getBoolAttribute("HasPresetBeenModified", true));
}

TEST(HostedChorusState, RoundTripRestoresParametersPresetAndModifiedFlag)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setParameterFromText("DelayTime", "21"));
    ASSERT_TRUE(source->setParameterFromText("DelayLineCount", "2"));
    ASSERT_TRUE(source->setParameterFromText("InputFilterType", "1"));
    ASSERT_TRUE(source->setParameterFromText("InputFilterFrequency", "1234"));
    const juce::MemoryBlock saved = source->saveComponentState();
    auto savedXml = unwrapStateXml(saved);
    ASSERT_NE(savedXml, nullptr);
    // Setting parameters from text marks the preset as modified, and the saved state must carry
    // that flag.
    EXPECT_TRUE(savedXml->getBoolAttribute("HasPresetBeenModified"));

    auto restored = loadBuiltPlugin();
    ASSERT_NE(restored, nullptr);
    restored->restoreComponentState(saved);
    EXPECT_EQ(parameterPositions(*restored), parameterPositions(*source));
    EXPECT_EQ(restored->findParameter("DelayTime")->getCurrentValueAsText(), "21ms");

    // Saved again, the state is the same bytes: nothing is lost or reinterpreted.
    const juce::MemoryBlock again = restored->saveComponentState();
    // Comparing the bytes of the MemoryBlocks, not the parsed parameters, catches a reordered or
    // reformatted attribute too.
    EXPECT_EQ(again, saved);
}

// A session whose text another tool wrote with a byte-order mark before it reads as XML allows.
TEST(HostedChorusState, AByteOrderMarkBeforeTheSavedTextIsRead)
{
    auto source = loadBuiltPlugin();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->setParameterFromText("DelayTime", "21"));
    ASSERT_TRUE(source->setParameterFromText("DelayLineCount", "2"));
    const auto xml = unwrapStateXml(source->saveComponentState());
    ASSERT_NE(xml, nullptr);
    const auto text = xml->toString().toStdString();

    // The three bytes EF BB BF are the UTF-8 byte-order mark; the empty string is the case with no
    // mark, and markBefore.size() (0 or 3) labels the failures.
    for (const std::string markBefore : {"", "\xEF\xBB\xBF"})
    {
        auto restored = loadBuiltPlugin();
        ASSERT_NE(restored, nullptr);
        // wrapStateBytes takes raw bytes, so the mark stays in front of the text instead of being
        // dropped by an XML round trip.
        restored->restoreComponentState(test_support::wrapStateBytes(markBefore + text));
        EXPECT_EQ(parameterPositions(*restored), parameterPositions(*source)) << markBefore.size();
        EXPECT_EQ(restored->findParameter("DelayTime")->getCurrentValueAsText(), "21ms") << markBefore.size();
    }
}

TEST(HostedChorusState, GarbageStatesChangeNothing)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setParameterFromText("DelayTime", "12"));
    const juce::MemoryBlock good = plugin->saveComponentState();
    // Taken after DelayTime was moved to 12, so a bad restore that fell back to defaults would
    // also differ from this.
    const auto before = parameterPositions(*plugin);

    std::mt19937 generator(3);
    juce::MemoryBlock randomBytes(8);
    for (size_t i = 0; i < randomBytes.getSize(); ++i)
        randomBytes[i] = static_cast<char>(generator());

    // Half of a valid state, cut off in the middle of its XML.
    juce::MemoryBlock truncated(good.getData(), good.getSize() / 2);
    juce::MemoryBlock oversized(good);
    // One MiB of zero bytes appended after a complete, valid state.
    oversized.append(juce::MemoryBlock(1 << 20, true).getData(), 1 << 20);
    juce::MemoryBlock hugeCount(good);
    // A valid state with its bytes 4 and 7 overwritten; this is the case named huge byte count
    // below.
    hugeCount[4] = static_cast<char>(0xff);
    hugeCount[7] = static_cast<char>(0x7f);

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        {"random bytes", randomBytes},
        {"wrong root", wrapStateText("<Foo PresetName=\"LOVE\"><PARAM id=\"DelayTime\" value=\"3\"/></Foo>")},
        {"truncated", truncated},
        {"huge byte count", hugeCount},
        {"empty", juce::MemoryBlock()},
        {"not xml", wrapStateText("this is not a document")},
    };
    // All cases go to the same instance in turn, so if one of them partly applied, its own
    // comparison would show it and so would every later one.
    for (const auto& [name, data] : cases)
    {
        plugin->restoreComponentState(data);
        EXPECT_EQ(parameterPositions(*plugin), before) << name;
        EXPECT_TRUE(allFinite(renderTone(*plugin))) << name;
    }
    // Trailing bytes after a valid document are not part of it.
    plugin->restoreComponentState(oversized);
    // Only finite output is checked here; whether the parameters change is not asserted.
    EXPECT_TRUE(allFinite(renderTone(*plugin)));
}

TEST(HostedChorusState, CorruptTrailerSizeDoesNotCrash)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    juce::MemoryBlock state = plugin->saveComponentState();
    const juce::String trailerName = "JUCEPrivateData";
    const auto nameLength = static_cast<size_t>(trailerName.length());
    // The state must hold at least the trailer's name and the 8-byte size in front of it.
    ASSERT_GT(state.getSize(), nameLength + 8);
    // The state must end with the name, so that the offsets computed below land on the size field.
    ASSERT_EQ(juce::String::fromUTF8(static_cast<const char*>(state.getData()) + state.getSize() - nameLength,
                                     static_cast<int>(nameLength)),
              trailerName);

    // The 64-bit size just before the trailer's name, set to values that reach outside the data.
    for (const uint64_t size : {uint64_t{0x7fffffffffffffff}, uint64_t{0xffffffffffffff00}, uint64_t{1} << 31,
                                static_cast<uint64_t>(state.getSize())})
    {
        // A fresh copy each time, so only the one size field is corrupted.
        juce::MemoryBlock corrupt(state);
        // Written in native byte order into the 8 bytes just before the name; the last value, the
        // whole state's size, is more than the bytes that come before the field.
        std::memcpy(static_cast<char*>(corrupt.getData()) + corrupt.getSize() - nameLength - 8, &size, 8);
        plugin->restoreComponentState(corrupt);
        EXPECT_TRUE(allFinite(renderTone(*plugin)));
    }
}

TEST(HostedChorusState, NonFiniteOrOutOfRangeValuesNeverReachTheSound)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    // Non-finite numbers, numbers far out of range, a word and an empty value, each given to all
    // fourteen parameters at once.
    for (const char* value : {"nan", "inf", "-inf", "1e30", "-1e30", "text", ""})
    {
        juce::String xml = "<Parameters PresetName=\"RAINBOW\" HasPresetBeenModified=\"1\">";
        for (const char* id : {"DryWet", "InputGain", "InputFilterResonance", "InputFilterFrequency", "InputFilterType",
                               "DelayTime", "DelayLineCount", "DelayLinesOffset", "StereoWidth", "Feedback",
                               "ModulationRate", "EqualDepths", "ModulationDepthLeft", "ModulationDepthRight"})
            xml << "<PARAM id=\"" << id << "\" value=\"" << value << "\"/>";
        xml << "</Parameters>";
        plugin->restoreComponentState(wrapStateText(xml));
        for (auto* parameter : productParameters(*plugin))
        {
            const float position = parameter->getValue();
            // NaN fails both comparisons, so a NaN position also fails this check.
            EXPECT_TRUE(position >= 0.0f && position <= 1.0f) << value << " " << HostedPlugin::identifierOf(*parameter);
        }
        EXPECT_TRUE(allFinite(renderTone(*plugin))) << value;
    }
}

// Headless, the plug-in's message thread is one it started itself: the request to re-read the
// parameters still reaches the host inside its call, on its own thread.
TEST(HostedChorusState, RestartRequestOfARestoreComesInsideTheHostsCall)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    expectRestartInsideTheRestore(*plugin);
}

// A host's NaN or infinity for a parameter is never stored: the parameter keeps its value, the
// host is asked to read it back, and neither the display nor the saved state ever holds the bad one.
TEST(HostedChorusState, NonFiniteValueFromTheHostIsNeverStoredShownOrSaved)
{
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()})
    {
        // Each failure is labelled with the bad value that caused it.
        SCOPED_TRACE(bad);
        auto plugin = loadBuiltPlugin();
        ASSERT_NE(plugin, nullptr);
        auto* dryWet = plugin->findParameter("DryWet");
        const float before = dryWet->getValue();
        // Through both of the host's paths: the controller, and the audio thread's parameter queue.
        dryWet->setValueNotifyingHost(bad);
        const auto audio = renderTone(*plugin);
        EXPECT_TRUE(allFinite(audio));

        // Messages are pumped until the parameter reads finite again, which happens only once the
        // value kept by the plug-in has been read back.
        ASSERT_TRUE(test_support::pumpUntil([&] { return std::isfinite(dryWet->getValue()); }))
            << "the host never read back a finite value";
        EXPECT_EQ(dryWet->getValue(), before);
        // 50% is the default mix, the value that was kept.
        EXPECT_EQ(dryWet->getCurrentValueAsText(), "50%");

        auto xml = unwrapStateXml(plugin->saveComponentState());
        ASSERT_NE(xml, nullptr);
        for (const auto* child : xml->getChildWithTagNameIterator("PARAM"))
        {
            const auto value = child->getStringAttribute("value");
            // Both the parsed number and the raw text are checked, so a written "nan" or "inf"
            // fails in either form.
            EXPECT_TRUE(std::isfinite(value.getDoubleValue()) && !value.containsIgnoreCase("nan")
                        && !value.containsIgnoreCase("inf"))
                << child->getStringAttribute("id") << " = " << value;
        }
        // The saved value is the raw number with no unit, unlike the "50%" on the display.
        EXPECT_EQ(xml->getChildByAttribute("id", "DryWet")->getStringAttribute("value"), "50");
    }
}
