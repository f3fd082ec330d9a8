/*
 * Tests ChorusDSPKernel through ChorusKernelHarness, which builds a kernel from parameter settings
 * and renders stereo or mono buffers in blocks. The impulse tests read the delay, voice scaling,
 * feedback and input gain off single samples. With the plain-delay settings the impulse arrives at
 * the clamped delay plus 65 samples, each voice is limited by tanh, and N voices together are
 * scaled by N^-0.75. The other tests check bounds under feedback and random automation, bit-exact
 * dry output, input clamping, stereo width and depth linking, the input filter, paused lines,
 * block-size independence, null channel pointers, stepped-value saturation, one-pass versus
 * block-chain equality, allocation, randomise ranges and resetState.
 */
#include "support/ChorusKernelHarness.h"
#include "support/AllocationCounter.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace ChorusParameter;

namespace
{
using Channels = std::vector<std::vector<float>>;

// Uses a strict comparison, so ties keep the earliest index.
size_t indexOfPeak(const std::vector<float>& signal, size_t from = 0)
{
    size_t best = from;
    for (size_t i = from; i < signal.size(); ++i)
        if (std::abs(signal[i]) > std::abs(signal[best]))
            best = i;
    return best;
}

// The right channel's seed is offset by 1000, so its noise differs from the left's.
Channels noise(size_t length, float amplitude, unsigned seed)
{
    // Independent left and right.
    return {whiteNoise(length, seed, amplitude), whiteNoise(length, seed + 1000u, amplitude)};
}

// Maps NaN and infinities to INFINITY, because std::max(largest, NaN) would keep largest and hide
// a NaN.
float largestMagnitude(const Channels& channels)
{
    float largest = 0.0f;
    for (const auto& channel : channels)
        for (float sample : channel)
            largest = std::max(largest, std::isfinite(sample) ? std::abs(sample) : INFINITY);
    return largest;
}
} // namespace

struct ImpulseDelayCase
{
    double sampleRate;
    float delayMs;
    size_t expectedArrival; // the clamped delay plus 65 samples
};

class ChorusImpulseDelay : public testing::TestWithParam<ImpulseDelayCase>
{
};

TEST_P(ChorusImpulseDelay, ArrivesAfterTheDelayPlusTheReadAhead)
{
    // Unpacks the case into its three fields.
    const auto [sampleRate, delayMs, expectedArrival] = GetParam();
    ChorusKernelHarness harness(plainDelaySettings(delayMs, 1), sampleRate);
    Channels audio = stereoImpulse(4096, 0.5f);
    harness.render(audio);

    for (const auto& channel : audio)
    {
        EXPECT_EQ(indexOfPeak(channel), expectedArrival);
        // The peak is a single voice's tanh of the impulse, with no further scaling.
        EXPECT_NEAR(channel[expectedArrival], std::tanh(0.5f), 1e-4f);
        // Three samples either side must be near silent, so the arrival is sharp and not smeared.
        EXPECT_NEAR(channel[expectedArrival - 3], 0.0f, 1e-4f);
        EXPECT_NEAR(channel[expectedArrival + 3], 0.0f, 1e-4f);
    }
}

// 10 ms at 44.1 kHz is 441 samples, 5 ms at 96 kHz is 480, and 1 ms at 48 kHz (48 samples) is
// raised to a 64-sample minimum before the 65 is added.
INSTANTIATE_TEST_SUITE_P(SampleRatesAndDelays, ChorusImpulseDelay,
                         testing::Values(ImpulseDelayCase{44100.0, 10.0f, 441 + 65},
                                         ImpulseDelayCase{48000.0, 10.0f, 480 + 65},
                                         ImpulseDelayCase{48000.0, 30.0f, 1440 + 65},
                                         ImpulseDelayCase{96000.0, 5.0f, 480 + 65},
                                         ImpulseDelayCase{48000.0, 1.0f, 64 + 65})); // shorter than the minimum

TEST(ChorusDSPKernel, WetLevelFollowsTheVoiceCount)
{
    for (int voices = 1; voices <= 4; ++voices)
    {
        ChorusKernelHarness harness(plainDelaySettings(10.0f, voices));
        Channels audio = stereoImpulse(2048, 0.25f);
        harness.render(audio);
        // N identical fixed voices, each tanh-limited, scaled by N^-0.75.
        const float expected = std::pow(static_cast<float>(voices), 0.25f) * std::tanh(0.25f);
        // Sample 545 is the 480-sample 10 ms delay plus 65 at the harness's default 48 kHz.
        EXPECT_NEAR(audio[0][545], expected, 1e-4f) << voices << " voices";
    }
}

TEST(ChorusDSPKernel, FeedbackRepeatsTheDelayedSignal)
{
    ChorusKernelHarness harness(plainDelaySettings(10.0f, 1, 0.5f));
    Channels audio = stereoImpulse(4096, 0.01f);
    // Rendered in blocks of 64, so each echo is fed back across many calls.
    harness.render(audio, 64);
    // Each echo is fed back before saturation: 0.01, 0.005, 0.0025 at multiples of 545 samples.
    for (int echo = 1; echo <= 3; ++echo)
    {
        const float expected = std::tanh(0.01f * std::pow(0.5f, static_cast<float>(echo - 1)));
        EXPECT_NEAR(audio[0][static_cast<size_t>(545 * echo)], expected, 1e-6f) << "echo " << echo;
    }
}

TEST(ChorusDSPKernel, StrongFeedbackOnAShortDelayStaysBounded)
{
    // 1 ms is raised to the minimum delay, so 0.98 feedback recirculates quickly through four
    // modulated voices.
    auto settings = plainDelaySettings(1.0f, 4, 0.98f);
    settings.push_back({dryWet, 50.0f});
    settings.push_back({modulationDepthLeft, 100.0f});
    settings.push_back({modulationRate, 10.0f});
    ChorusKernelHarness harness(settings);
    Channels audio = noise(48000 * 3, 1.0f, 7);
    harness.render(audio);
    // Dry at most 1 plus four tanh-limited voices scaled by 4^-0.75.
    EXPECT_LE(largestMagnitude(audio), 1.0f + std::pow(4.0f, 0.25f) + 1e-4f);
}

TEST(ChorusDSPKernel, FullyDryMixReturnsTheInputBitForBit)
{
    // Feedback, input gain and depth all act on the wet path; at 0 % wet none of them may touch a
    // single bit of the output.
    ChorusKernelHarness harness({{dryWet, 0.0f}, {feedback, 0.9f}, {inputGain, 12.0f}, {modulationDepthLeft, 100.0f}});
    const Channels input = noise(20000, 0.8f, 3);
    Channels audio = input;
    harness.render(audio, 333);
    EXPECT_EQ(audio, input);
}

// A finite sample louder than loudestInput from an upstream plug-in is used as loudestInput: the
// sound is bit for bit that of the clamped sample, and stays finite with the loudest settings.
TEST(ChorusDSPKernel, HugeFiniteInputSamplesAreClampedToTheLoudestInput)
{
    auto settings = rainbowSettings();
    settings.push_back({inputGain, 12.0f});
    settings.push_back({inputFilterResonance, 24.0f});
    settings.push_back({feedback, 0.98f});
    // Twice the limit, a value far above it, and the most negative float.
    for (const float huge : {2.0f * ChorusDSPKernel::loudestInput, 1.0e30f, -std::numeric_limits<float>::max()})
    {
        // Keeps the sign, so a negative sample clamps to -loudestInput.
        const float clamped = std::copysign(ChorusDSPKernel::loudestInput, huge);
        Channels audio = noise(24000, 0.5f, 11);
        Channels expected = audio;
        audio[0][700] = huge;
        // The right channel gets the opposite sign at a different position.
        audio[1][900] = -huge;
        expected[0][700] = clamped;
        expected[1][900] = -clamped;

        ChorusKernelHarness harness(settings);
        harness.render(audio);
        // The reference receives the clamped samples directly, so matching it bit for bit means
        // the huge value is never seen past the clamp.
        ChorusKernelHarness reference(settings);
        reference.render(expected);
        EXPECT_EQ(audio, expected) << huge;
        EXPECT_TRUE(std::isfinite(largestMagnitude(audio))) << huge;
    }
}

TEST(ChorusDSPKernel, StereoWidthZeroModulatesBothChannelsInPhase)
{
    const Channels input = noise(48000, 0.5f, 11);
    auto render = [&](float width)
    {
        ChorusKernelHarness harness({{stereoWidth, width}, {dryWet, 100.0f}, {modulationDepthLeft, 100.0f}});
        // Both channels carry the left noise, so any difference between them comes from the
        // modulation alone.
        Channels audio{input[0], input[0]};
        harness.render(audio);
        return audio;
    };
    const Channels inPhase = render(0.0f);
    // The right channel's first voice takes its phase through one extra wrap, so agreement is
    // to rounding, not bit for bit.
    for (size_t i = 0; i < inPhase[0].size(); ++i)
        ASSERT_NEAR(inPhase[0][i], inPhase[1][i], 1e-4f) << "sample " << i;
    const Channels wide = render(1.0f);
    // At full width the channels' modulation differs, so the outputs must too.
    EXPECT_NE(wide[0], wide[1]);
}

TEST(ChorusDSPKernel, UnlinkedRightDepthZeroGivesAFixedDelayOnTheRight)
{
    const Channels input = noise(24000, 0.5f, 5);
    auto renderRight = [&](float leftDepth)
    {
        // equalDepths 0 unlinks the depths, so the right channel uses its own depth of 0.
        ChorusKernelHarness harness({{equalDepths, 0.0f}, {modulationDepthLeft, leftDepth}, {modulationDepthRight, 0.0f},
                                     {dryWet, 100.0f}});
        Channels audio = input;
        harness.render(audio);
        return audio;
    };
    const Channels unmodulated = renderRight(0.0f);
    const Channels leftModulated = renderRight(80.0f);
    // The right output must not depend on the left depth, while the left output must.
    EXPECT_EQ(unmodulated[1], leftModulated[1]);
    EXPECT_NE(unmodulated[0], leftModulated[0]);
}

TEST(ChorusDSPKernel, InputGainActsOnTheWetPathOnly)
{
    auto settings = plainDelaySettings(10.0f, 1);
    // 6.0206 dB is a gain of 2, so the 0.01 impulse reaches the voice as 0.02.
    settings.push_back({inputGain, 6.0206f});
    ChorusKernelHarness harness(settings);
    Channels audio = stereoImpulse(2048, 0.01f);
    harness.render(audio);
    EXPECT_NEAR(audio[0][545], std::tanh(0.02f), 1e-5f);
}

TEST(ChorusDSPKernel, HighPassInputFilterRemovesDirectCurrentFromTheWetSignal)
{
    struct Case
    {
        float filterType;
        float resonanceDb;
        float expectedLevel;
    };
    // Low shelf: the resonance is the shelf gain. High pass: DC is removed.
    const Case cases[] = {{0.0f, 0.0f, std::tanh(0.1f)}, {0.0f, -12.0f, std::tanh(0.1f * 0.2512f)}, {1.0f, -3.0f, 0.0f}};
    for (const Case& c : cases)
    {
        auto settings = plainDelaySettings(10.0f, 1);
        settings.push_back({inputFilterType, c.filterType});
        settings.push_back({inputFilterResonance, c.resonanceDb});
        settings.push_back({inputFilterFrequency, 1000.0f});
        ChorusKernelHarness harness(settings);
        Channels audio(2, std::vector<float>(48000, 0.1f));
        harness.render(audio);
        // The last sample, after one second, is the settled level.
        EXPECT_NEAR(audio[0].back(), c.expectedLevel, 2e-4f) << "type " << c.filterType << " at " << c.resonanceDb << " dB";
    }
}

TEST(ChorusDSPKernel, SwitchingFilterTypeTakesEffectAtTheNextSubBlock)
{
    auto settings = plainDelaySettings(10.0f, 1);
    settings.push_back({inputFilterFrequency, 1000.0f});
    ChorusKernelHarness harness(settings);
    Channels audio(2, std::vector<float>(24000, 0.1f));
    harness.render(audio);
    EXPECT_NEAR(audio[0].back(), std::tanh(0.1f), 1e-4f);

    // Switched with no ramp between two renders of steady input.
    harness.kernel.setParameter(inputFilterType, 1.0f, 0);
    Channels after(2, std::vector<float>(24000, 0.1f));
    harness.render(after);
    EXPECT_NEAR(after[0].back(), 0.0f, 1e-4f);
}

TEST(ChorusDSPKernel, SurplusDelayLinesPauseAndResumeWhereTheyStopped)
{
    ChorusKernelHarness harness(plainDelaySettings(10.0f, 2));
    const float a = 0.25f;
    Channels audio = stereoImpulse(100, a);
    // Only 100 samples, so the impulse is still inside both lines and has not yet reached the
    // 545-sample arrival.
    harness.render(audio); // the impulse enters both lines

    harness.kernel.setParameter(delayLineCount, 1.0f, 0);
    Channels oneVoice(2, std::vector<float>(1000, 0.0f));
    harness.render(oneVoice);
    // 545 - 100 = 445; a single line is scaled by 1^-0.75 = 1.
    EXPECT_NEAR(oneVoice[0][445], std::tanh(a), 1e-4f); // line 1 alone, unscaled

    harness.kernel.setParameter(delayLineCount, 2.0f, 0);
    Channels resumed(2, std::vector<float>(1000, 0.0f));
    harness.render(resumed);
    // Line 2 stood still for 1000 samples and still holds the impulse 445 samples ahead.
    EXPECT_EQ(indexOfPeak(resumed[0]), 445u);
    EXPECT_NEAR(resumed[0][445], std::pow(2.0f, -0.75f) * std::tanh(a), 1e-4f);
}

TEST(ChorusDSPKernel, HostBlockSizesGiveTheSameSound)
{
    // A quarter second of a low tone: the single-precision LFO phase is advanced once per
    // block, so its rounding drifts apart slowly with the block size.
    Channels input(2, std::vector<float>(12000));
    for (size_t i = 0; i < input[0].size(); ++i)
        input[0][i] = input[1][i] = 0.5f * std::sin(0.0288f * static_cast<float>(i));
    auto render = [&](size_t blockSize)
    {
        ChorusKernelHarness harness({{feedback, 0.6f}, {modulationDepthLeft, 70.0f}, {modulationRate, 3.0f}});
        Channels audio = input;
        harness.render(audio, blockSize);
        return audio;
    };
    const Channels reference = render(512);
    // Block sizes of a single sample up to 4096 are compared with 512, within 1e-3.
    for (size_t blockSize : {1u, 64u, 100u, 4096u})
    {
        const Channels other = render(blockSize);
        float largestDifference = 0.0f;
        for (size_t c = 0; c < 2; ++c)
            for (size_t i = 0; i < reference[c].size(); ++i)
                largestDifference = std::max(largestDifference, std::abs(reference[c][i] - other[c][i]));
        EXPECT_LT(largestDifference, 1e-3f) << "blocks of " << blockSize;
    }
}

class ChorusUnderAutomation : public testing::TestWithParam<std::tuple<double, size_t>>
{
};

TEST_P(ChorusUnderAutomation, OutputStaysFiniteAndBounded)
{
    const auto [sampleRate, blockSize] = GetParam();
    ChorusKernelHarness harness({}, sampleRate);
    ParameterList& list = *harness.kernel.getParameterList();
    std::mt19937 generator(42);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);

    // A quarter second at each rate, so the same stretch of time is covered at every rate.
    Channels audio = noise(static_cast<size_t>(sampleRate / 4), 1.0f, 1);
    const size_t length = audio[0].size();
    for (size_t start = 0; start < length; start += blockSize)
    {
        // Before each block every parameter has a 20 % chance of jumping to a uniform value in its
        // range, ramped over the kernel's ramp length.
        for (Parameter* parameter : list.orderedParameters())
            if (unit(generator) < 0.2f)
                harness.kernel.setParameter(parameter->index,
                                            parameter->minimum + unit(generator) * (parameter->maximum - parameter->minimum),
                                            harness.kernel.rampLength);
        harness.renderSubBlock(audio, start, std::min(blockSize, length - start));
    }
    // Gain of at most +12 dB reaches only the tanh-limited wet path.
    EXPECT_LE(largestMagnitude(audio), 1.0f + std::pow(4.0f, 0.25f) + 1e-3f);
}

// Five rates by four block sizes give 20 instances.
INSTANTIATE_TEST_SUITE_P(RatesAndBlocks, ChorusUnderAutomation,
                         testing::Combine(testing::Values(22050.0, 44100.0, 48000.0, 96000.0, 192000.0),
                                          testing::Values<size_t>(1, 32, 512, 4096)));

TEST(ChorusDSPKernel, MonoProcessesTheOneChannel)
{
    // A mono harness with four voices; the single channel must show the same 4^0.25 * tanh(0.25)
    // as stereo.
    ChorusKernelHarness harness(plainDelaySettings(10.0f, 4), 48000.0, 1);
    Channels audio{std::vector<float>(2048, 0.0f)};
    audio[0][0] = 0.25f;
    harness.render(audio);
    EXPECT_NEAR(audio[0][545], std::pow(4.0f, 0.25f) * std::tanh(0.25f), 1e-4f);
}

// A host with fewer channels than the bus leaves the missing channel pointers null: a missing
// input is read as the other channel, a missing output is not written.
TEST(ChorusDSPKernel, MissingChannelsReadTheOtherChannelAndWriteNothing)
{
    const std::vector<float> mono = whiteNoise(6000, 21, 0.5f);
    Channels both{mono, mono};
    ChorusKernelHarness reference;
    reference.render(both);

    ChorusKernelHarness harness;
    std::vector<float> audio = mono;
    // Processed in place: each table holds the same left pointer for input and output, with the
    // right entry null.
    float* in[2] = {audio.data(), nullptr};
    float* out[2] = {audio.data(), nullptr};
    for (size_t start = 0; start < audio.size(); start += 512)
    {
        // Both tables are moved to the next 512-sample block before each process call.
        in[0] = out[0] = audio.data() + start;
        harness.kernel.inputBuses[0] = in;
        harness.kernel.outputBuses[0] = out;
        harness.kernel.process(std::min<size_t>(512, audio.size() - start), 0, 0);
    }
    // The mono left output must equal a stereo render whose right input copies the left.
    EXPECT_EQ(audio, both[0]);
}

TEST(ChorusDSPKernel, ChannelTablesWithoutChannelsAreHarmless)
{
    ChorusKernelHarness harness;
    // First a table whose entries are both null, then no table at all.
    float* none[2] = {nullptr, nullptr};
    harness.kernel.inputBuses[0] = none;
    harness.kernel.outputBuses[0] = none;
    harness.kernel.process(512, 0, 0);
    harness.kernel.inputBuses[0] = nullptr;
    harness.kernel.outputBuses[0] = nullptr;
    harness.kernel.process(512, 0, 0);

    // Still in step afterwards.
    Channels audio = noise(2048, 0.5f, 4);
    harness.render(audio);
    // Afterwards the kernel must still produce finite, bounded sound.
    EXPECT_LT(largestMagnitude(audio), 2.0f);
}

// Stepped values come from hosts and preset files: a wild one saturates instead of overflowing.
TEST(ChorusDSPKernel, WildSteppedValuesSaturate)
{
    struct Case
    {
        float value;
        int voices;
        BiquadFilterType filter;
    };
    // Expected outcomes: 1e30 and infinity give four lines and a high pass, 2.6 rounds to three
    // lines, and 0.4 and NaN give one line and a low shelf.
    const Case cases[] = {{1.0e30f, 4, BiquadFilterType::highPass},
                          {-1.0e30f, 1, BiquadFilterType::highPass},
                          {INFINITY, 4, BiquadFilterType::highPass},
                          {NAN, 1, BiquadFilterType::lowShelf},
                          {2.6f, 3, BiquadFilterType::highPass},
                          {0.4f, 1, BiquadFilterType::lowShelf}};
    // One kernel is reused, so each case starts from the values the previous case left.
    ChorusDSPKernel kernel;
    for (const Case& c : cases)
    {
        kernel.parameterChanged(delayLineCount, c.value);
        kernel.parameterChanged(inputFilterType, c.value);
        EXPECT_EQ(kernel.activeVoices.load(), c.voices) << c.value;
        EXPECT_EQ(kernel.requestedFilterType.load(), c.filter) << c.value;
    }
}

// A line whose feedback hook is the identity: the kernel then runs its voices through the chain of
// block operations instead of its one-pass loop, and both must sound the same to the last bit.
class HookedDelayLine : public DelayLine
{
public:
    using DelayLine::DelayLine;
    // Leaves the feedback buffer untouched, so the overridden hook changes which path runs but not
    // the sound.
    void processFeedback(float*, uint64_t, uint64_t) override {}
};

struct OnePassCase
{
    const char* name;
    ChorusKernelHarness::Settings settings;
    int channels;
    LfoShape shape;
    // Written to the dry/wet stage's centreFull after preparing; false exercises the plain
    // crossfade cases.
    bool centreFullMix = true;
    // Every few blocks the LFO turns to this shape and back, and the line count moves, so the pass
    // meets every setting after every other.
    LfoShape alternateShape = shape;
    bool changesLineCount = false;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const OnePassCase& c, std::ostream* out) { *out << c.name; }

class ChorusOnePass : public testing::TestWithParam<OnePassCase>
{
};

TEST_P(ChorusOnePass, SoundsBitForBitAsTheChainOfBlocks)
{
    const OnePassCase& c = GetParam();
    const auto render = [&c](bool throughChain) {
        ChorusKernelHarness harness(c.settings, 48000.0, c.channels);
        if (throughChain)
            for (auto& line : harness.kernel.delayLines)
                line = std::make_unique<HookedDelayLine>(38.0f);
        harness.kernel.lfo->shape = c.shape;
        prepareKernelForPlayback(harness.kernel, 48000.0, c.channels);
        harness.kernel.dryWet->centreFull = c.centreFullMix;
        Channels audio = noise(20000, 0.5f, 3);
        audio.resize(static_cast<size_t>(c.channels));
        std::mt19937 generator(4);
        size_t start = 0;
        for (size_t block = 0; start < audio[0].size(); ++block)
        {
            // Every fifth block has 1 + block % 97 samples and the rest have 512; for example
            // block 0 has 1, block 5 has 6 and block 10 has 11.
            const size_t length = std::min<size_t>(block % 5 == 0 ? 1 + block % 97 : 512, audio[0].size() - start);
            // Blocks 3, 10, 17 and so on: even blocks move the delay time and odd blocks move the
            // left depth.
            if (block % 7 == 3)
                harness.kernel.setParameter(block % 2 == 0 ? delayTime : modulationDepthLeft,
                                            std::uniform_real_distribution<float>(5.0f, 25.0f)(generator),
                                            harness.kernel.rampLength);
            // Blocks 5, 16, 27 and so on toggle between the two shapes.
            if (block % 11 == 5)
                harness.kernel.lfo->shape = harness.kernel.lfo->shape == c.shape ? c.alternateShape : c.shape;
            if (c.changesLineCount && block % 13 == 6)
                harness.kernel.setParameter(delayLineCount, static_cast<float>(1 + block % 4), 0);
            harness.renderSubBlock(audio, start, length);
            start += length;
        }
        return audio;
    };
    const Channels onePass = render(false);
    const Channels chain = render(true);
    for (size_t ch = 0; ch < onePass.size(); ++ch)
        for (size_t i = 0; i < onePass[ch].size(); ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(onePass[ch][i]), std::bit_cast<uint32_t>(chain[ch][i]))
                << "channel " << ch << ", sample " << i << ": " << onePass[ch][i] << " against " << chain[ch][i];
}

const OnePassCase onePassCases[] = {
    {"Rainbow", rainbowSettings(), 2, LfoShape::sine},
    {"OneLineHighFeedbackUnequalDepths",
     {{delayLineCount, 1.0f}, {feedback, 0.95f}, {equalDepths, 0.0f}, {modulationDepthRight, 90.0f}, {inputGain, 12.0f}},
     2, LfoShape::sine},
    {"TwoLinesShortFast", {{delayLineCount, 2.0f}, {delayTime, 1.0f}, {modulationRate, 10.0f}, {feedback, 0.6f}}, 2,
     LfoShape::sine},
    {"ThreeLinesHighPass", {{delayLineCount, 3.0f}, {inputFilterType, 1.0f}, {inputFilterResonance, 12.0f}}, 2,
     LfoShape::sine},
    {"MonoFourLines", {{feedback, 0.8f}}, 1, LfoShape::sine},
    {"TriangleLfo", {{feedback, 0.5f}, {modulationDepthLeft, 100.0f}}, 2, LfoShape::triangle},
    {"PlainCrossfade", {{feedback, 0.5f}, {dryWet, 30.0f}}, 2, LfoShape::sine, false},
    {"PlainCrossfadeTwoLinesTriangle", {{delayLineCount, 2.0f}, {dryWet, 70.0f}}, 2, LfoShape::triangle, false},
    {"ShapeAndLineCountChanging", rainbowSettings(), 2, LfoShape::sine, true, LfoShape::triangle, true},
};

// Each instance is named after its case.
INSTANTIATE_TEST_SUITE_P(Settings, ChorusOnePass, testing::ValuesIn(onePassCases),
                         [](const testing::TestParamInfo<OnePassCase>& testInfo) { return std::string(testInfo.param.name); });

TEST(ChorusDSPKernel, ProcessingAndParameterChangesNeverAllocate)
{
    ChorusKernelHarness harness;
    Channels audio = noise(4096, 0.5f, 2);
    float* pointers[2] = {audio[0].data(), audio[1].data()};
    harness.kernel.inputBuses[0] = pointers;
    harness.kernel.outputBuses[0] = pointers;

    AllocationCounter allocations;
    float value = 0.0f;
    for (uint64_t blockSize : {1u, 64u, 512u, 4096u})
    {
        for (int repeat = 0; repeat < 4; ++repeat)
        {
            value += 0.1f;
            // Includes stepped parameters, with values from 0.1 up to 1.6 across the loop.
            for (int index : {dryWet, delayTime, delayLineCount, inputFilterType, equalDepths, modulationDepthRight})
                harness.kernel.setParameter(index, value, harness.kernel.rampLength);
            // The pointers stay on the first 4096 samples, which covers the largest block.
            harness.kernel.process(blockSize, 0, 0);
        }
    }
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(ChorusDSPKernel, RandomisedValuesStayInTheirRanges)
{
    ChorusDSPKernel kernel;
    for (int round = 0; round < 200; ++round)
    {
        // randomise returns parameter and value pairs; input gain must never be among them, and
        // some ranges are narrower than the parameter's own.
        for (const auto& [parameter, value] : kernel.randomise())
        {
            ASSERT_NE(parameter->index, inputGain);
            EXPECT_GE(value, parameter->minimum);
            EXPECT_LE(value, parameter->maximum);
            switch (parameter->index)
            {
                case dryWet: EXPECT_GE(value, 20.0f); break;
                case inputFilterResonance: EXPECT_TRUE(value >= -6.0f && value <= 6.0f); break;
                case inputFilterFrequency: EXPECT_LE(value, 2000.0f); break;
                case equalDepths: EXPECT_EQ(value, 0.0f); break;
                default: break;
            }
        }
    }
}

TEST(ChorusDSPKernel, ResetStateClearsTheFilterAndTheDelayLines)
{
    // A high-pass filter and feedback keep both holding the sound long after the input stops.
    auto settings = plainDelaySettings(10.0f, 4, 0.9f);
    settings.push_back({ChorusParameter::inputFilterType, 1.0f});
    settings.push_back({ChorusParameter::inputFilterFrequency, 1000.0f});
    ChorusKernelHarness harness(settings);
    auto sound = stereoImpulse(2048, 1.0f, 1000);
    harness.render(sound);

    // After the reset, silence in must give exact zeros out, so no sound is left in the filter or
    // the lines.
    harness.kernel.resetState();
    std::vector<std::vector<float>> silence(2, std::vector<float>(4096, 0.0f));
    harness.render(silence);
    for (const auto& channel : silence)
        for (const float sample : channel)
            ASSERT_EQ(sample, 0.0f);
}
