/*
 * Tests of the chorus processor as a host sees it: what it reports about itself, its buses and the
 * layouts it accepts, and that an editor is made for it. Instances come either from the exported
 * factory, so the identity checks reach what a host would create, or are constructed directly. The
 * last test prepares two instances through the shared test support and checks that the parameters,
 * preset state and audio of one never reach the other.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// Defined elsewhere in the plug-in and declared here without a header; each caller owns the
// processor it returns.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();

namespace
{
using namespace processor_test;

juce::AudioProcessor* createPlugin()
{
    return createPluginFilter();
}

TEST(ChorusProcessorTest, IdentityGivenToHosts)
{
    const std::unique_ptr<juce::AudioProcessor> processor(createPlugin());
    // The test stops here if the factory makes any other processor type, which the static_cast
    // below relies on.
    ASSERT_NE(dynamic_cast<ChorusProcessor*>(processor.get()), nullptr);
    EXPECT_EQ(processor->getName(), "ZEFRIN Chorus");
    EXPECT_STREQ(JucePlugin_Name, "ZEFRIN Chorus");
    EXPECT_STREQ(JucePlugin_Manufacturer, "ZEFRIN");
    EXPECT_STREQ(JucePlugin_VersionString, "1.6.0");
    EXPECT_EQ(JucePlugin_VersionCode, 0x10600);
    EXPECT_EQ(JucePlugin_ManufacturerCode, 0x5a66726e); // 'Zfrn'
    EXPECT_EQ(JucePlugin_PluginCode, 0x43687273);       // 'Chrs'
    EXPECT_STREQ(JucePlugin_Vst3Category, "Fx|Modulation");
    EXPECT_EQ(JucePlugin_IsSynth, 0);
    EXPECT_EQ(static_cast<ChorusProcessor&>(*processor).productCode, "zfrnchorus");
}

TEST(ChorusProcessorTest, AnswersOfAnEffectWithoutMidiOrTail)
{
    ChorusProcessor processor;
    EXPECT_EQ(processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE(processor.acceptsMidi());
    EXPECT_FALSE(processor.producesMidi());
    EXPECT_FALSE(processor.isMidiEffect());
    EXPECT_FALSE(processor.supportsMPE());
    EXPECT_FALSE(processor.notifiesMidiListener());
    EXPECT_TRUE(processor.hasEditor());
}

TEST(ChorusProcessorTest, OneProgramNamedNone)
{
    ChorusProcessor processor;
    EXPECT_EQ(processor.getNumPrograms(), 1);
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    // Out-of-range program changes and renames are ignored: the current program stays 0 and every
    // index, even 5, is named "None".
    processor.setCurrentProgram(5);
    processor.changeProgramName(0, "Other");
    EXPECT_EQ(processor.getCurrentProgram(), 0);
    EXPECT_EQ(processor.getProgramName(0), "None");
    EXPECT_EQ(processor.getProgramName(5), "None");
}

TEST(ChorusProcessorTest, StereoBusesNamedInputAndOutput)
{
    ChorusProcessor processor;
    ASSERT_EQ(processor.getBusCount(true), 1);
    ASSERT_EQ(processor.getBusCount(false), 1);
    EXPECT_EQ(processor.getBus(true, 0)->getName(), "Input");
    EXPECT_EQ(processor.getBus(false, 0)->getName(), "Output");
    EXPECT_EQ(processor.getBus(true, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ(processor.getBus(false, 0)->getCurrentLayout(), juce::AudioChannelSet::stereo());
    EXPECT_TRUE(processor.getBus(true, 0)->isEnabledByDefault());
    EXPECT_TRUE(processor.getBus(false, 0)->isEnabledByDefault());
}

TEST(ChorusProcessorTest, AcceptsMatchingMonoOrStereoLayoutsOnly)
{
    using Set = juce::AudioChannelSet;
    struct LayoutCase
    {
        Set input;
        Set output;
        bool accepted;
    };
    // Only equal mono or stereo pairs pass; a mono/stereo mismatch, LCR, quad, a 5.1 output or a
    // disabled input is refused.
    const LayoutCase cases[] = {
        {Set::mono(), Set::mono(), true},
        {Set::stereo(), Set::stereo(), true},
        {Set::mono(), Set::stereo(), false},
        {Set::stereo(), Set::mono(), false},
        {Set::createLCR(), Set::createLCR(), false},
        {Set::quadraphonic(), Set::quadraphonic(), false},
        {Set::stereo(), Set::create5point1(), false},
        {Set::disabled(), Set::stereo(), false},
    };
    ChorusProcessor processor;
    for (const auto& testCase : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add(testCase.input);
        layout.outputBuses.add(testCase.output);
        // The streamed descriptions name the failing pair, since one loop covers every case.
        EXPECT_EQ(processor.checkBusesLayoutSupported(layout), testCase.accepted)
            << testCase.input.getDescription() << " -> " << testCase.output.getDescription();
    }
}

TEST(ChorusProcessorTest, EditorIsCreatedForTheProcessor)
{
    ChorusProcessor processor;
    // Declared after the processor, so the editor is destroyed before it.
    const std::unique_ptr<juce::AudioProcessorEditor> editor(processor.createEditor());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->getAudioProcessor(), &processor);
}

TEST(ChorusProcessorTest, TwoInstancesAreIndependent)
{
    auto first = makePreparedProcessor();
    auto second = makePreparedProcessor();
    // Separate kernels and preset managers are what keep the checks below independent.
    ASSERT_NE(first->kernel.get(), second->kernel.get());
    ASSERT_NE(first->presetManager.get(), second->presetManager.get());

    automate(*first, "DryWet", 0.0f);
    EXPECT_FLOAT_EQ(valueOf(*first, "DryWet"), 0.0f);
    // The untouched instance keeps its default mix of 50 and is not marked modified.
    EXPECT_FLOAT_EQ(valueOf(*second, "DryWet"), 50.0f);
    EXPECT_TRUE(first->presetManager->presetModified);
    EXPECT_FALSE(second->presetManager->presetModified);

    // The dry-only instance passes the input through once its mix has ramped down.
    auto input = testSignal(2, 48000);
    auto dryOnly = input;
    auto chorused = input;
    render(*first, dryOnly, 512);
    render(*second, chorused, 512);
    // These views share the buffers' memory and cover samples 24000 to 47999, skipping the first
    // half; the dry instance must match the input within 1e-6, the chorused one must differ from
    // it by more than 0.05.
    juce::AudioBuffer<float> tailOfInput(input.getArrayOfWritePointers(), 2, 24000, 24000);
    juce::AudioBuffer<float> tailOfDry(dryOnly.getArrayOfWritePointers(), 2, 24000, 24000);
    juce::AudioBuffer<float> tailOfChorus(chorused.getArrayOfWritePointers(), 2, 24000, 24000);
    EXPECT_LT(largestDifference(tailOfDry, tailOfInput), 1.0e-6f);
    EXPECT_GT(largestDifference(tailOfChorus, tailOfInput), 0.05f);
}
} // namespace
