#include "HostingFixture.h"
#include "support/HostStateChunk.h"

#include <random>

namespace
{
using test_support::unwrapStateXml;
using test_support::wrapStateText;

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
    ASSERT_GT(state.getSize(), 8u);
    EXPECT_EQ(std::memcmp(state.getData(), "VC2!", 4), 0);

    auto xml = unwrapStateXml(state);
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(xml->getTagName(), "Parameters");
    EXPECT_EQ(xml->getStringAttribute("PresetName"), "RAINBOW");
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
    EXPECT_TRUE(savedXml->getBoolAttribute("HasPresetBeenModified"));

    auto restored = loadBuiltPlugin();
    ASSERT_NE(restored, nullptr);
    restored->restoreComponentState(saved);
    EXPECT_EQ(parameterPositions(*restored), parameterPositions(*source));
    EXPECT_EQ(restored->findParameter("DelayTime")->getCurrentValueAsText(), "21ms");

    // Saved again, the state is the same bytes: nothing is lost or reinterpreted.
    const juce::MemoryBlock again = restored->saveComponentState();
    EXPECT_EQ(again, saved);
}

TEST(HostedChorusState, GarbageStatesChangeNothing)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    ASSERT_TRUE(plugin->setParameterFromText("DelayTime", "12"));
    const juce::MemoryBlock good = plugin->saveComponentState();
    const auto before = parameterPositions(*plugin);

    std::mt19937 generator(3);
    juce::MemoryBlock randomBytes(8);
    for (size_t i = 0; i < randomBytes.getSize(); ++i)
        randomBytes[i] = static_cast<char>(generator());

    juce::MemoryBlock truncated(good.getData(), good.getSize() / 2);
    juce::MemoryBlock oversized(good);
    oversized.append(juce::MemoryBlock(1 << 20, true).getData(), 1 << 20);
    juce::MemoryBlock hugeCount(good);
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
    for (const auto& [name, data] : cases)
    {
        plugin->restoreComponentState(data);
        EXPECT_EQ(parameterPositions(*plugin), before) << name;
        EXPECT_TRUE(allFinite(renderTone(*plugin))) << name;
    }
    // Trailing bytes after a valid document are not part of it.
    plugin->restoreComponentState(oversized);
    EXPECT_TRUE(allFinite(renderTone(*plugin)));
}

TEST(HostedChorusState, CorruptTrailerSizeDoesNotCrash)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
    juce::MemoryBlock state = plugin->saveComponentState();
    const juce::String trailerName = "JUCEPrivateData";
    const auto nameLength = static_cast<size_t>(trailerName.length());
    ASSERT_GT(state.getSize(), nameLength + 8);
    ASSERT_EQ(juce::String::fromUTF8(static_cast<const char*>(state.getData()) + state.getSize() - nameLength,
                                     static_cast<int>(nameLength)),
              trailerName);

    // The 64-bit size just before the trailer's name, set to values that reach outside the data.
    for (const uint64_t size : {uint64_t{0x7fffffffffffffff}, uint64_t{0xffffffffffffff00}, uint64_t{1} << 31,
                                static_cast<uint64_t>(state.getSize())})
    {
        juce::MemoryBlock corrupt(state);
        std::memcpy(static_cast<char*>(corrupt.getData()) + corrupt.getSize() - nameLength - 8, &size, 8);
        plugin->restoreComponentState(corrupt);
        EXPECT_TRUE(allFinite(renderTone(*plugin)));
    }
}

TEST(HostedChorusState, NonFiniteOrOutOfRangeValuesNeverReachTheSound)
{
    auto plugin = loadBuiltPlugin();
    ASSERT_NE(plugin, nullptr);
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
            EXPECT_TRUE(position >= 0.0f && position <= 1.0f) << value << " " << HostedPlugin::identifierOf(*parameter);
        }
        EXPECT_TRUE(allFinite(renderTone(*plugin))) << value;
    }
}
