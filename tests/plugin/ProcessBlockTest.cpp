/*
 * Tests processBlock as a host drives it: MIDI that splits blocks and is removed from the host's
 * buffer, processing that allocates nothing under automation, finite output for any parameter
 * position, mono and short-channel buffers, empty blocks, the ramp length set on prepare, engine
 * MIDI output, and transport copying. Each test builds a prepared processor with the shared
 * helpers, feeds it the repeatable test signal in host-sized blocks, and compares against a
 * reference render or checks properties of the result.
 */
#include "ProcessorTestSupport.h"
#include "support/AllocationCounter.h"

#include "engine/kernel/ChorusDSPKernel.h"
#include "engine/parameters/ChorusParameterList.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace processor_test;

TEST(ProcessBlockTest, NoteEventsSplitTheBlockWithoutChangingTheSound)
{
    // The reference is the same signal rendered with no MIDI at all; the second pass must match it
    // within 1e-4, so events may split blocks but must not alter the sound.
    const auto input = testSignal(2, 48000);
    auto reference = input;
    render(*makePreparedProcessor(), reference, 512);

    auto processor = makePreparedProcessor();
    auto output = input;
    // Seed 7 makes the event positions repeatable, and nextInt(length) keeps every position inside
    // the current block.
    juce::Random random(7);
    for (int start = 0; start < output.getNumSamples(); start += 512)
    {
        const int length = std::min(512, output.getNumSamples() - start);
        // The block aliases the output buffer, so processing writes in place; the last block is
        // shorter because 48000 = 93 × 512 + 384.
        juce::AudioBuffer<float> block(output.getArrayOfWritePointers(), 2, start, length);
        juce::MidiBuffer midi;
        for (int i = 0; i < 6; ++i)
            midi.addEvent(juce::MidiMessage::noteOn(1, 60 + i, 0.8f), random.nextInt(length));
        midi.addEvent(juce::MidiMessage::controllerEvent(1, 7, 100), random.nextInt(length));
        processor->processBlock(block, midi);
        EXPECT_TRUE(midi.isEmpty()) << "the host's events must not be passed through";
    }
    EXPECT_LT(largestDifference(output, reference), 1.0e-4f);
}

TEST(ProcessBlockTest, ProcessingAllocatesNothingWithOrWithoutMidiOrAutomation)
{
    auto processor = makePreparedProcessor();
    auto audio = testSignal(2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize(4096);
    // Four warm-up blocks let anything the first calls set up happen before any block is measured.
    for (int warmUp = 0; warmUp < 4; ++warmUp)
        processor->processBlock(audio, midi);

    auto& delayTime = hostParameter(*processor, "DelayTime");
    auto& lineCount = hostParameter(*processor, "DelayLineCount");
    for (int block = 0; block < 32; ++block)
    {
        midi.clear();
        // Odd blocks carry 64 note events spread over channels 1 to 16, every third at velocity 0
        // (a note-off by MIDI convention), at positions (i × 37) % 512; even blocks exercise the
        // path without MIDI.
        if (block % 2 == 1)
            for (int i = 0; i < 64; ++i)
                midi.addEvent(juce::MidiMessage::noteOn(1 + i % 16, 40 + i, static_cast<juce::uint8>(i % 3 == 0 ? 0 : 90)),
                              (i * 37) % 512);

        // The counter is made after the MIDI buffer is filled, so it covers only the two
        // automation calls and the processBlock call below.
        AllocationCounter counter;
        delayTime.setValueNotifyingHost(static_cast<float>(block) / 32.0f);
        // The line count steps through positions 0, 1/3, 2/3 and 1 in turn, while the delay time
        // sweeps from 0 to 31/32 across the 32 blocks.
        lineCount.setValueNotifyingHost(static_cast<float>(block % 4) / 3.0f);
        processor->processBlock(audio, midi);
        EXPECT_EQ(counter.count(), 0u) << "block " << block;
    }
}

// Positions across a parameter's whole range, from 0 to 1, which the framework's parameters
// take (it asserts on any other): a host's values that are not numbers stop at the plug-in's
// door, where the hosting tests send them.
TEST(ProcessBlockTest, AutomationOfEveryParameterKeepsTheOutputFinite)
{
    auto processor = makePreparedProcessor();
    auto audio = testSignal(2, 48000 * 3);
    // The edge positions are both ends, the middle, points just inside each end, the smallest
    // normal float, and the largest float below 1.
    const float positions[] = {0.0f, 1.0f, 0.5f, 0.001f, 0.999f, std::numeric_limits<float>::min(),
                               1.0f - std::numeric_limits<float>::epsilon()};
    juce::Random random(3);
    juce::MidiBuffer midi;
    int step = 0;
    // Every third 256-sample block picks one of the edge positions at random and the other blocks
    // a uniform random one, so parameters jump between blocks over three seconds at 48 kHz.
    for (int start = 0; start < audio.getNumSamples(); start += 256, ++step)
    {
        for (auto* parameter : processor->getParameters())
            parameter->setValueNotifyingHost(step % 3 == 0 ? positions[random.nextInt(std::size(positions))]
                                                           : random.nextFloat());
        juce::AudioBuffer<float> block(audio.getArrayOfWritePointers(), 2, start,
                                       std::min(256, audio.getNumSamples() - start));
        processor->processBlock(block, midi);
    }
    EXPECT_TRUE(allFinite(audio));
    // The parameters' own normalised values must also stay finite after all that automation.
    for (auto* parameter : processor->getParameters())
        EXPECT_TRUE(std::isfinite(parameter->getValue())) << parameter->getName(100);
}

TEST(ProcessBlockTest, MonoProcessesItsOneChannel)
{
    auto processor = makePreparedProcessor(48000.0, 512, juce::AudioChannelSet::mono());
    // Preparing with mono buses must leave the kernel with one channel.
    EXPECT_EQ(processor->kernel->channelCount, 1);
    const auto input = testSignal(1, 24000);
    auto output = input;
    render(*processor, output, 512);
    EXPECT_TRUE(allFinite(output));
    // A difference above 0.05 shows that the single channel was processed, not passed through
    // unchanged.
    EXPECT_GT(largestDifference(output, input), 0.05f);
}

// Hosts may hand a stereo-prepared instance a buffer with fewer channels than its buses: the
// channel it has is processed as if both inputs carried it.
TEST(ProcessBlockTest, BufferWithFewerChannelsThanTheBuses)
{
    // Reference: the mono signal copied into both channels and rendered by a stereo-prepared
    // processor.
    const auto mono = testSignal(1, 24000);
    juce::AudioBuffer<float> both(2, mono.getNumSamples());
    both.copyFrom(0, 0, mono, 0, 0, mono.getNumSamples());
    both.copyFrom(1, 0, mono, 0, 0, mono.getNumSamples());
    render(*makePreparedProcessor(), both, 512);

    auto one = mono;
    render(*makePreparedProcessor(), one, 512);
    // The one-channel render must match the duplicated-input render exactly, with a difference of
    // zero.
    EXPECT_EQ(largestDifference(one, both), 0.0f);

    // A buffer with no channels at all must leave the instance usable: the stereo blocks rendered
    // after it stay finite.
    juce::AudioBuffer<float> none(0, 512);
    juce::MidiBuffer midi;
    auto processor = makePreparedProcessor();
    processor->processBlock(none, midi);
    auto afterwards = testSignal(2, 4096);
    render(*processor, afterwards, 512);
    EXPECT_TRUE(allFinite(afterwards));
}

TEST(ProcessBlockTest, EmptyBlockIsHarmless)
{
    auto processor = makePreparedProcessor();
    juce::AudioBuffer<float> empty(2, 0);
    juce::MidiBuffer midi;
    // Even with no samples to process, the host's note must be taken out of the MIDI buffer.
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 0);
    processor->processBlock(empty, midi);
    EXPECT_TRUE(midi.isEmpty());
}

TEST(ProcessBlockTest, PreparingSetsRatesAndTheTwentyMillisecondRamp)
{
    struct RateCase
    {
        double sampleRate;
        uint64_t rampLength;
    };
    auto processor = std::make_unique<ChorusProcessor>();
    // Each expected length is 20 ms of samples less one: 44100 × 0.02 = 882 gives 881, 960 gives
    // 959, and 1920 gives 1919.
    for (const auto& [sampleRate, rampLength] : {RateCase{44100.0, 881}, RateCase{48000.0, 959}, RateCase{96000.0, 1919}})
    {
        // The same instance is prepared three times, so each pass also checks that re-preparing
        // updates both the kernel and its parameter list.
        processor->prepareToPlay(sampleRate, 512);
        EXPECT_EQ(processor->kernel->rampLength.load(), rampLength);
        EXPECT_EQ(processor->kernel->getParameterList()->rampLength.load(), rampLength);
        EXPECT_EQ(processor->kernel->sampleRate, sampleRate);
        EXPECT_EQ(processor->kernel->channelCount, 2);
    }
}

TEST(ProcessBlockTest, AutomationRampsOverTheRampLength)
{
    auto processor = makePreparedProcessor(44100.0);
    auto* ramp = processor->kernel->getParameterList()->parameterAt(ChorusParameter::delayTime)->valueHolder.ramp();
    auto audio = testSignal(2, 100);

    // Automating DelayTime to 20 in its own units starts a ramp toward 20; after one 100-sample
    // block at 44.1 kHz, 881 − 100 = 781 samples remain.
    automate(*processor, "DelayTime", 20.0f);
    juce::MidiBuffer midi;
    processor->processBlock(audio, midi);
    EXPECT_FLOAT_EQ(ramp->target(), 20.0f);
    EXPECT_EQ(ramp->remaining(), 881u - 100u);
}

TEST(ProcessBlockTest, EngineMidiOutputReplacesTheHostsEvents)
{
    auto processor = makePreparedProcessor();
    auto& kernel = dynamic_cast<MidiKernel&>(*processor->kernel);
    // Packs one engine event into 64 bits: the status in the low byte, then the two data bytes,
    // then the sample position from bit 32; for example, pack(0x90, 60, 100, 5) gives
    // 0x0000000500643C90.
    auto pack = [](uint64_t status, uint64_t data1, uint64_t data2, uint64_t position) {
        return status | (data1 << 8) | (data2 << 16) | (position << 32);
    };
    kernel.midiOut = {pack(0x90, 60, 100, 5), pack(0xC0, 7, 0, 6), pack(0xF8, 0, 0, 7), pack(0xF2, 1, 2, 8)};

    auto audio = testSignal(2, 64);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 40, 0.5f), 1);
    processor->processBlock(audio, midi);

    juce::StringArray events;
    for (const auto metadata : midi)
        events.add(juce::String(metadata.samplePosition) + ":" + juce::String::toHexString(metadata.data, metadata.numBytes));
    // The host's note at position 1 is gone and only the engine's events remain, each with the
    // bytes its status takes: one data byte for the program change and two for the F2 message,
    // while the event at position 7 is absent.
    EXPECT_EQ(events, (juce::StringArray{"5:90 3c 64", "6:c0 07", "8:f2 01 02"}));
    // The kernel's queue is emptied once its events have been handed over.
    EXPECT_TRUE(kernel.midiOut.empty());
}

// A play head that reports whatever position the test stores in it, including none.
class FixedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    juce::Optional<PositionInfo> position;
};

TEST(ProcessBlockTest, TransportIsCopiedWhereTheHostSuppliesIt)
{
    auto processor = makePreparedProcessor();
    auto& kernel = *processor->kernel;
    FixedPlayHead playHead;
    processor->setPlayHead(&playHead);
    auto audio = testSignal(2, 64);
    juce::MidiBuffer midi;

    // Every transport field is set, so each one must reach the kernel.
    juce::AudioPlayHead::PositionInfo full;
    full.setBpm(97.0);
    full.setPpqPosition(12.5);
    full.setTimeSignature(juce::AudioPlayHead::TimeSignature{7, 8});
    full.setTimeInSamples(12345);
    full.setLoopPoints(juce::AudioPlayHead::LoopPoints{4.0, 8.0});
    full.setIsPlaying(true);
    playHead.position = full;
    processor->processBlock(audio, midi);
    EXPECT_EQ(kernel.tempo, 97.0);
    EXPECT_EQ(kernel.ppqPosition, 12.5);
    EXPECT_EQ(kernel.timeSignatureNumerator, 7.0);
    EXPECT_EQ(kernel.timeSignatureDenominator, 8);
    EXPECT_EQ(kernel.timeInSamples, 12345.0);
    EXPECT_EQ(kernel.loopStart, 4.0);
    EXPECT_EQ(kernel.loopEnd, 8.0);
    EXPECT_TRUE(kernel.isPlaying);

    // A host that reports only part of the transport leaves the rest as it was; playing is
    // always copied.
    juce::AudioPlayHead::PositionInfo partial;
    partial.setBpm(140.0);
    playHead.position = partial;
    processor->processBlock(audio, midi);
    EXPECT_EQ(kernel.tempo, 140.0);
    // PPQ position was not reported this time, so the earlier 12.5 is kept.
    EXPECT_EQ(kernel.ppqPosition, 12.5);
    EXPECT_FALSE(kernel.isPlaying);

    // No position at all changes nothing.
    playHead.position = {};
    // This is set by hand so the check below can show that an empty position leaves playing
    // untouched.
    kernel.isPlaying = true;
    processor->processBlock(audio, midi);
    EXPECT_TRUE(kernel.isPlaying);
    EXPECT_EQ(kernel.tempo, 140.0);

    // The play head is detached before it goes out of scope, so the processor keeps no pointer to
    // it.
    processor->setPlayHead(nullptr);
}
} // namespace
