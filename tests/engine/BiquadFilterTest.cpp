/*
 * Tests BiquadFilter's coefficient design and its block processing against references that do not
 * share its code. Design is checked by measuring a settled sine through process and comparing it
 * with an analog prototype mapped through the bilinear transform, and by evaluating the designed
 * transfer function directly at DC, at Nyquist and around the unit circle. The remaining tests fix
 * how processing behaves: buffered inputs are read once per chunk, unknown types keep the old
 * design, prepare clears memory, each channel keeps its own state, processChannels matches
 * separate calls, and nothing allocates while processing.
 */
#include "engine/blocks/BiquadFilter.h"
#include "support/AllocationCounter.h"
#include "support/TestSignals.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

namespace
{
// The rate for filters run through prepare and process; designed() defaults to 44100 Hz instead.
constexpr double testRate = 48000.0;

// Gain defaults to 0 dB; GainInputShapesOnlyThePeakingType expects only the peaking type to read
// it.
BiquadFilterParameters constantInputs(float frequency, float resonance, float gain = 0.0f)
{
    return {ParameterInput::constant(frequency), ParameterInput::constant(resonance), ParameterInput::constant(gain)};
}

// For example, -3.0103 dB gives 0.7071, the Butterworth Q, and 6 dB gives about 1.995.
double decibelsToGain(double decibels) { return std::pow(10.0, decibels / 20.0); }

// The analog prototype each design maps to through the bilinear transform, written as the
// coefficients of p^2, p and 1 of numerator and denominator. It is an independent reference:
// the digital response at f equals it at p = j tan(pi f / fs) / tan(pi f0 / fs).
struct Prototype
{
    std::array<double, 3> numerator;
    std::array<double, 3> denominator;
};

// Resonance in dB becomes q. Peaking takes its boost or cut from gainDb, while the shelves take
// theirs from resonanceDb. A cut swaps numerator and denominator, so it is the exact inverse of
// the boost of the same size. Example: a low shelf at 6 dB gives v = 1.995 and numerator {1,
// 1.998, 1.995}; at DC (p = 0) this is 1.995 / 1, i.e. +6 dB, and as p grows the ratio tends to 1.
Prototype prototypeOf(BiquadFilterType type, double resonanceDb, double gainDb)
{
    const double q = decibelsToGain(resonanceDb);
    const double gainInput = type == BiquadFilterType::peaking ? gainDb : resonanceDb;
    const double v = decibelsToGain(std::fabs(gainInput));
    const bool boost = gainInput >= 0.0;
    // Denominator p^2 + p/q + 1, whose damping is set by the resonance.
    const std::array<double, 3> resonant{1.0, 1.0 / q, 1.0};
    // The shelves ignore q and use a fixed Q of 1/sqrt2.
    const std::array<double, 3> butterworth{1.0, std::numbers::sqrt2, 1.0};
    switch (type)
    {
        case BiquadFilterType::lowPass: return {{0.0, 0.0, 1.0}, resonant};
        case BiquadFilterType::highPass: return {{1.0, 0.0, 0.0}, resonant};
        case BiquadFilterType::bandPass: return {{0.0, 1.0 / q, 0.0}, resonant};
        case BiquadFilterType::notch: return {{1.0, 0.0, 1.0}, resonant};
        case BiquadFilterType::allPass: return {{1.0, -1.0 / q, 1.0}, resonant};
        case BiquadFilterType::peaking:
        {
            // At the corner p = j the p^2 and 1 terms cancel, leaving a gain of (v/q)/(1/q) = v;
            // for example 9 dB gives 2.818 at 1000 Hz.
            const std::array<double, 3> widened{1.0, v / q, 1.0};
            return boost ? Prototype{widened, resonant} : Prototype{resonant, widened};
        }
        case BiquadFilterType::lowShelf:
        {
            // Gain v at p = 0 (DC) and 1 as p grows; the high shelf below mirrors this with v on
            // p^2, so it reaches v towards Nyquist.
            const std::array<double, 3> shelf{1.0, std::sqrt(2.0 * v), v};
            return boost ? Prototype{shelf, butterworth} : Prototype{butterworth, shelf};
        }
        case BiquadFilterType::highShelf:
        {
            const std::array<double, 3> shelf{v, std::sqrt(2.0 * v), 1.0};
            return boost ? Prototype{shelf, butterworth} : Prototype{butterworth, shelf};
        }
    }
    // Reached only for values outside the enum; an empty prototype divides zero by zero.
    return {};
}

// p is purely imaginary and uses the bilinear pre-warping: at frequency == corner it is exactly j,
// at DC it is 0, and it grows without bound towards Nyquist.
double prototypeGain(const Prototype& prototype, double frequency, double corner, double sampleRate)
{
    const std::complex<double> p(0.0, std::tan(std::numbers::pi * frequency / sampleRate) /
                                          std::tan(std::numbers::pi * corner / sampleRate));
    // Evaluates c[0] p^2 + c[1] p + c[2] for one side of the prototype.
    const auto evaluate = [&](const std::array<double, 3>& c) { return c[0] * p * p + c[1] * p + c[2]; };
    return std::abs(evaluate(prototype.numerator) / evaluate(prototype.denominator));
}

// Runs a sine through the filter until it has settled and measures the output amplitude over a
// window that holds a whole number of cycles (frequencies are multiples of 10 Hz).
double measureSineGain(BiquadFilter& filter, double frequency, const BiquadFilterParameters& inputs)
{
    // At 48 kHz, 9600 samples are 0.2 s of settling and 4800 are a 0.1 s window, so a 10 Hz
    // multiple such as 1000 Hz fits exactly 100 cycles.
    constexpr std::size_t settle = 9600;
    constexpr std::size_t window = 4800;
    std::vector<float> signal(settle + window);
    const double omega = 2.0 * std::numbers::pi * frequency / testRate;
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = static_cast<float>(0.5 * std::sin(omega * static_cast<double>(i)));
    // Filters in place on channel 0, with the full length in one call.
    filter.process(signal.data(), signal.size(), 0, inputs);
    // Correlates the settled output with sine and cosine at the test frequency. Over whole cycles
    // the cross terms cancel, so each sum is window/2 times one component of the amplitude.
    double inPhase = 0.0;
    double quadrature = 0.0;
    for (std::size_t i = settle; i < signal.size(); ++i)
    {
        const double y = static_cast<double>(signal[i]);
        inPhase += y * std::sin(omega * static_cast<double>(i));
        quadrature += y * std::cos(omega * static_cast<double>(i));
    }
    // hypot of the two sums is amplitude * window / 2, so multiplying by 2 / window recovers the
    // amplitude regardless of phase.
    const double amplitude = 2.0 / static_cast<double>(window) * std::hypot(inPhase, quadrature);
    return amplitude / 0.5;
}

// Evaluates H(z) = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2) in double precision, with a0
// taken as 1; z = 1 is DC and z = -1 is Nyquist.
std::complex<double> responseAt(const BiquadCoefficients& c, std::complex<double> z)
{
    const auto zi = 1.0 / z;
    const auto wide = [](float x) { return static_cast<double>(x); };
    return (wide(c.b0) + wide(c.b1) * zi + wide(c.b2) * zi * zi) / (1.0 + wide(c.a1) * zi + wide(c.a2) * zi * zi);
}

// Designs without a filter or its memory. The rate is carried in the coefficient struct rather
// than passed as an argument, so it is set before designing.
BiquadCoefficients designed(BiquadFilterType type, float frequency, float resonance, float gain,
                            float sampleRate = 44100.0f)
{
    BiquadCoefficients c;
    c.sampleRate = sampleRate;
    BiquadFilter::designCoefficients(c, frequency, resonance, gain, type);
    return c;
}
} // namespace

TEST(BiquadFilter, SineResponseMatchesAnalogPrototype)
{
    struct Case
    {
        BiquadFilterType type;
        float corner;
        float resonance;
        float gain;
        std::vector<double> frequencies;
    };
    // A resonance of -3.0103 dB gives q = 0.7071, a Butterworth response; 0 dB gives q = 1. Each
    // frequency list spans below, at and above the corner.
    const std::vector<Case> cases{
        {BiquadFilterType::lowPass, 1000.0f, -3.0103f, 0.0f, {100.0, 1000.0, 3000.0, 10000.0, 20000.0}},
        {BiquadFilterType::lowPass, 2000.0f, 12.0f, 0.0f, {500.0, 2000.0, 6000.0}},
        {BiquadFilterType::highPass, 1000.0f, -3.0103f, 0.0f, {100.0, 500.0, 1000.0, 8000.0}},
        {BiquadFilterType::highPass, 300.0f, 6.0f, 0.0f, {100.0, 300.0, 2000.0}},
        {BiquadFilterType::bandPass, 3000.0f, 6.0f, 0.0f, {300.0, 3000.0, 12000.0}},
        {BiquadFilterType::notch, 1000.0f, 0.0f, 0.0f, {100.0, 700.0, 3000.0}},
        {BiquadFilterType::peaking, 1000.0f, 3.0f, 9.0f, {100.0, 1000.0, 2000.0, 10000.0}},
        {BiquadFilterType::peaking, 1000.0f, 3.0f, -9.0f, {100.0, 1000.0, 2000.0, 10000.0}},
        {BiquadFilterType::lowShelf, 400.0f, 6.0f, 0.0f, {30.0, 400.0, 4000.0, 20000.0}},
        {BiquadFilterType::lowShelf, 400.0f, -6.0f, 0.0f, {30.0, 400.0, 4000.0, 20000.0}},
        {BiquadFilterType::lowShelf, 400.0f, 12.0f, 0.0f, {30.0, 400.0, 4000.0}},
        {BiquadFilterType::highShelf, 4000.0f, 6.0f, 0.0f, {100.0, 4000.0, 15000.0}},
        {BiquadFilterType::highShelf, 4000.0f, -6.0f, 0.0f, {100.0, 4000.0, 15000.0}},
        {BiquadFilterType::allPass, 2000.0f, 0.0f, 0.0f, {100.0, 2000.0, 15000.0}},
    };
    for (const Case& c : cases)
    {
        const Prototype prototype = prototypeOf(c.type, c.resonance, c.gain);
        for (double frequency : c.frequencies)
        {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " corner " +
                         std::to_string(c.corner) + " resonance " + std::to_string(c.resonance) + " gain " +
                         std::to_string(c.gain) + " at " + std::to_string(frequency) + " Hz");
            BiquadFilter filter(c.type);
            filter.prepare(1, testRate);
            const double measured = measureSineGain(filter, frequency, constantInputs(c.corner, c.resonance, c.gain));
            const double expected = prototypeGain(prototype, frequency, c.corner, testRate);
            // A tolerance of 0.2 % relative for gains above 1 and 0.002 absolute below.
            EXPECT_NEAR(measured, expected, 2e-3 * std::max(1.0, expected));
        }
    }
}

TEST(BiquadFilter, GainsAtDcAndNyquist)
{
    struct Case
    {
        BiquadFilterType type;
        float resonance;
        float gain;
        double dc;
        double nyquist;
    };
    const double plus6 = decibelsToGain(6.0);
    const double minus6 = decibelsToGain(-6.0);
    // With the corner at 11025 Hz the ends are far from it, so each gain is the design's limit.
    // The shelves reach the resonance in dB at one end: +6 dB gives about 1.995 and -6 dB about
    // 0.501. Peaking at +6 dB stays at unity at both ends.
    const Case cases[] = {
        {BiquadFilterType::lowPass, -3.0103f, 0.0f, 1.0, 0.0},
        {BiquadFilterType::highPass, -3.0103f, 0.0f, 0.0, 1.0},
        {BiquadFilterType::bandPass, 0.0f, 0.0f, 0.0, 0.0},
        {BiquadFilterType::notch, 0.0f, 0.0f, 1.0, 1.0},
        {BiquadFilterType::peaking, 0.0f, 6.0f, 1.0, 1.0},
        {BiquadFilterType::lowShelf, 0.0f, 0.0f, 1.0, 1.0},
        {BiquadFilterType::lowShelf, 6.0f, 0.0f, plus6, 1.0},
        {BiquadFilterType::lowShelf, -6.0f, 0.0f, minus6, 1.0},
        {BiquadFilterType::highShelf, 6.0f, 0.0f, 1.0, plus6},
        {BiquadFilterType::highShelf, -6.0f, 0.0f, 1.0, minus6},
        {BiquadFilterType::allPass, 0.0f, 0.0f, 1.0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + " resonance " + std::to_string(c.resonance));
        // The corner is a quarter of the default 44100 Hz design rate.
        const BiquadCoefficients coefficients = designed(c.type, 44100.0f / 4.0f, c.resonance, c.gain);
        EXPECT_NEAR(std::abs(responseAt(coefficients, 1.0)), c.dc, 1e-5);
        EXPECT_NEAR(std::abs(responseAt(coefficients, -1.0)), c.nyquist, 1e-5);
    }
}

TEST(BiquadFilter, FlatShelfIsIdentityAndAllPassKeepsUnitMagnitude)
{
    for (BiquadFilterType type : {BiquadFilterType::lowShelf, BiquadFilterType::highShelf})
    {
        const BiquadCoefficients c = designed(type, 400.0f, 0.0f, 0.0f);
        // At 0 dB, v = 1, so numerator and denominator coincide; with a0 normalised to 1 that
        // gives b0 = 1 and b1, b2 equal to a1, a2, which is the identity.
        EXPECT_NEAR(c.b0, 1.0f, 1e-6f);
        EXPECT_NEAR(c.b1, c.a1, 1e-6f);
        EXPECT_NEAR(c.b2, c.a2, 1e-6f);
    }
    const BiquadCoefficients allPass = designed(BiquadFilterType::allPass, 3000.0f, 6.0f, 0.0f);
    // An all-pass numerator is the denominator reversed, so b2 matches the normalised a0 of 1.
    EXPECT_NEAR(allPass.b2, 1.0f, 1e-6f);
    // 32 points from 0 to 3.1 radians; every one must have unit magnitude.
    for (double w = 0.0; w < std::numbers::pi; w += 0.1)
        EXPECT_NEAR(std::abs(responseAt(allPass, std::polar(1.0, w))), 1.0, 1e-5);
}

TEST(BiquadFilter, GainInputShapesOnlyThePeakingType)
{
    // The values 0 to 7 cover eight types, and the test expects each of them to be valid.
    for (int t = 0; t <= 7; ++t)
    {
        const auto type = static_cast<BiquadFilterType>(t);
        const BiquadCoefficients flat = designed(type, 1000.0f, 3.0f, 0.0f);
        const BiquadCoefficients gained = designed(type, 1000.0f, 3.0f, 12.0f);
        const bool same = flat.b0 == gained.b0 && flat.b1 == gained.b1 && flat.b2 == gained.b2 &&
                          flat.a1 == gained.a1 && flat.a2 == gained.a2;
        // Passes when only peaking's coefficients differ between 0 dB and +12 dB.
        EXPECT_EQ(same, type != BiquadFilterType::peaking) << "type " << t;
    }
}

TEST(BiquadFilter, UnknownTypeKeepsPreviousCoefficients)
{
    BiquadCoefficients c = designed(BiquadFilterType::lowPass, 1000.0f, 0.0f, 0.0f);
    const BiquadCoefficients before = c;
    // Type 8 lies past the last type, so the design must leave every coefficient as it was.
    BiquadFilter::designCoefficients(c, 2000.0f, 6.0f, 0.0f, static_cast<BiquadFilterType>(8));
    EXPECT_EQ(c.b0, before.b0);
    EXPECT_EQ(c.a1, before.a1);
    EXPECT_EQ(c.a2, before.a2);

    // A new filter of an unknown type has zero coefficients and outputs silence.
    BiquadFilter unknown(static_cast<BiquadFilterType>(-1));
    unknown.prepare(1, testRate);
    std::vector<float> signal = whiteNoise(256);
    unknown.process(signal.data(), signal.size(), 0, constantInputs(1000.0f, 0.0f));
    for (float x : signal)
        ASSERT_EQ(x, 0.0f);

    // Switching a working filter to an unknown type keeps filtering with the old design.
    BiquadFilter switched(BiquadFilterType::lowPass);
    BiquadFilter reference(BiquadFilterType::lowPass);
    switched.prepare(1, testRate);
    reference.prepare(1, testRate);
    std::vector<float> a = whiteNoise(512, 3);
    std::vector<float> b = a;
    switched.process(a.data(), 256, 0, constantInputs(1000.0f, 0.0f));
    reference.process(b.data(), 256, 0, constantInputs(1000.0f, 0.0f));
    // Set directly on the member, bypassing design. The switched filter is then given 5000 Hz
    // while the reference stays at 1000 Hz, so equal outputs also show that the new frequency is
    // ignored.
    switched.filterType = static_cast<BiquadFilterType>(9);
    switched.process(a.data() + 256, 256, 0, constantInputs(5000.0f, 0.0f));
    reference.process(b.data() + 256, 256, 0, constantInputs(1000.0f, 0.0f));
    EXPECT_EQ(a, b);
}

TEST(BiquadFilter, ChunkedCallsEqualOneCallWithConstantInputs)
{
    const std::vector<float> input = whiteNoise(4096);
    BiquadFilter whole(BiquadFilterType::lowShelf);
    whole.prepare(1, testRate);
    std::vector<float> expected = input;
    // A single call with constant inputs is the reference.
    whole.process(expected.data(), expected.size(), 0, constantInputs(400.0f, -3.0f));

    const std::vector<float> frequencies(4096, 400.0f);
    const std::vector<float> resonances(4096, -3.0f);
    // Lengths 1, 7 and 333 do not divide 4096, so chunks straddle call boundaries; the buffers
    // hold the same constant values, so the output must still match bit for bit.
    for (std::size_t callLength : {std::size_t{1}, std::size_t{7}, std::size_t{64}, std::size_t{333}, std::size_t{4096}})
    {
        SCOPED_TRACE("call length " + std::to_string(callLength));
        BiquadFilter chunked(BiquadFilterType::lowShelf);
        chunked.prepare(1, testRate);
        std::vector<float> signal = input;
        for (std::size_t start = 0; start < signal.size(); start += callLength)
        {
            const std::size_t length = std::min(callLength, signal.size() - start);
            // Each call's buffers start at that call's first sample, which keeps the input aligned
            // with the audio.
            const BiquadFilterParameters buffered{ParameterInput::buffered(frequencies.data() + start),
                                                  ParameterInput::buffered(resonances.data() + start),
                                                  ParameterInput::constant(0.0f)};
            chunked.process(signal.data() + start, length, 0, buffered);
        }
        EXPECT_EQ(signal, expected);
    }
}

TEST(BiquadFilter, BufferedInputsAreFollowedOncePerChunk)
{
    constexpr std::size_t length = 1024;
    std::vector<float> frequencies(length);
    for (std::size_t i = 0; i < length; ++i)
        frequencies[i] = 200.0f + 5.0f * static_cast<float>(i);
    const std::vector<float> resonances(length, 3.0f);
    const std::vector<float> input = whiteNoise(length);

    struct Case
    {
        bool resonanceBuffered;
        uint64_t chunkSize;
        // For example, with chunks of 64 the frequency is designed at 200, 520, 840 Hz and so on,
        // i.e. 200 + 5 * 64k.
        std::size_t referenceChunk; // the input values are taken at the start of each
    };
    // Only when both frequency and resonance come from buffers does the filter follow them.
    const Case cases[] = {{true, 64, 64}, {true, 256, 256}, {true, 4096, length}, {false, 64, length}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("resonance buffered " + std::to_string(c.resonanceBuffered) + " chunk " +
                     std::to_string(c.chunkSize));
        BiquadFilter filter(BiquadFilterType::lowPass);
        filter.prepare(1, testRate);
        // Set after prepare; the per-chunk design follows this value.
        filter.chunkSize = c.chunkSize;
        std::vector<float> signal = input;
        const BiquadFilterParameters inputs{ParameterInput::buffered(frequencies.data()),
                                            c.resonanceBuffered ? ParameterInput::buffered(resonances.data())
                                                                : ParameterInput::constant(3.0f),
                                            ParameterInput::constant(0.0f)};
        filter.process(signal.data(), length, 0, inputs);

        BiquadFilter reference(BiquadFilterType::lowPass);
        reference.prepare(1, testRate);
        std::vector<float> expected = input;
        for (std::size_t start = 0; start < length; start += c.referenceChunk)
            reference.process(expected.data() + start, c.referenceChunk, 0, constantInputs(frequencies[start], 3.0f));
        EXPECT_EQ(signal, expected);
    }
}

TEST(BiquadFilter, TypeChangeTakesEffectAtTheNextChunk)
{
    BiquadFilter filter(BiquadFilterType::lowPass);
    filter.prepare(1, testRate);
    std::vector<float> dc(4800, 1.0f);
    filter.process(dc.data(), dc.size(), 0, constantInputs(1000.0f, -3.0f));
    // A low pass at 1000 Hz passes DC, so after 0.1 s the output has settled at 1.
    EXPECT_NEAR(dc.back(), 1.0f, 1e-4f);

    filter.filterType = BiquadFilterType::highPass;
    std::fill(dc.begin(), dc.end(), 1.0f);
    // The same filter keeps its memory, but the new type's design blocks DC, so by the end the
    // output has settled near 0.
    filter.process(dc.data(), dc.size(), 0, constantInputs(1000.0f, -3.0f));
    EXPECT_NEAR(dc.back(), 0.0f, 1e-4f);
}

TEST(BiquadFilter, PrepareAtNewRateRedesignsAndStartsFromSilence)
{
    BiquadFilter reused(BiquadFilterType::lowPass);
    // The warm-up leaves memory and a 44.1 kHz design in the reused filter.
    reused.prepare(2, 44100.0);
    std::vector<float> warmUp = whiteNoise(512, 7);
    reused.process(warmUp.data(), warmUp.size(), 0, constantInputs(3000.0f, 0.0f));

    // Equal output from the reused and the fresh filter shows that prepare clears the memory and
    // redesigns at the new rate, here 96 kHz.
    reused.prepare(2, 96000.0);
    BiquadFilter fresh(BiquadFilterType::lowPass);
    fresh.prepare(2, 96000.0);
    std::vector<float> a = whiteNoise(512, 8);
    std::vector<float> b = a;
    reused.process(a.data(), a.size(), 0, constantInputs(3000.0f, 0.0f));
    fresh.process(b.data(), b.size(), 0, constantInputs(3000.0f, 0.0f));
    EXPECT_EQ(a, b);
}

TEST(BiquadFilter, ChannelsKeepSeparateMemory)
{
    BiquadFilter filter(BiquadFilterType::lowPass);
    filter.prepare(2, testRate);
    std::vector<float> left(256, 0.0f);
    // An impulse on channel 0; if memory were shared, channel 1's silent input would ring.
    left[0] = 1.0f;
    filter.process(left.data(), left.size(), 0, constantInputs(1000.0f, 0.0f));
    std::vector<float> right(256, 0.0f);
    filter.process(right.data(), right.size(), 1, constantInputs(1000.0f, 0.0f));
    for (float x : right)
        ASSERT_EQ(x, 0.0f);
}

TEST(BiquadFilter, ChannelWithoutStateLeavesSignalUnchanged)
{
    struct Case
    {
        int preparedChannels; // -1: never prepared
        uint64_t channel;
    };
    // Never prepared, a channel index equal to the prepared count, and one well past it.
    const Case cases[] = {{-1, 0}, {2, 2}, {1, 5}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("prepared " + std::to_string(c.preparedChannels) + " channel " + std::to_string(c.channel));
        BiquadFilter filter(BiquadFilterType::lowPass);
        if (c.preparedChannels >= 0)
            filter.prepare(c.preparedChannels, testRate);
        const std::vector<float> input = whiteNoise(64);
        std::vector<float> signal = input;
        // In debug builds the call must assert with this message. In release builds the call runs
        // normally, and the check below shows that it left the signal untouched.
        EXPECT_DEBUG_DEATH(filter.process(signal.data(), signal.size(), c.channel, constantInputs(1000.0f, 0.0f)),
                           "channel without state");
        EXPECT_EQ(signal, input);
    }
}

TEST(BiquadFilter, ProcessingAllocatesNothing)
{
    BiquadFilter filter(BiquadFilterType::lowShelf);
    filter.prepare(2, testRate);
    std::vector<float> frequencies(4096);
    for (std::size_t i = 0; i < frequencies.size(); ++i)
        frequencies[i] = 100.0f + static_cast<float>(i);
    const std::vector<float> resonances(4096, 6.0f);
    std::vector<float> signal = whiteNoise(4096);
    const BiquadFilterParameters inputs{ParameterInput::buffered(frequencies.data()),
                                        ParameterInput::buffered(resonances.data()), ParameterInput::constant(0.0f)};
    // Counts allocations while it is alive, so everything below is measured.
    AllocationCounter counter;
    for (uint64_t channel = 0; channel < 2; ++channel)
        filter.process(signal.data(), signal.size(), channel, inputs);
    // The type change inside the counted region covers redesign as well as filtering.
    filter.filterType = BiquadFilterType::highPass;
    filter.process(signal.data(), signal.size(), 0, constantInputs(500.0f, 0.0f));
    EXPECT_EQ(counter.count(), 0u);
}

TEST(BiquadFilter, ChannelsTogetherEqualChannelsOneAfterAnother)
{
    constexpr std::size_t length = 2000;
    std::vector<float> frequencies(length);
    for (std::size_t i = 0; i < length; ++i)
        frequencies[i] = 300.0f + 2.0f * static_cast<float>(i);
    const std::vector<float> resonances(length, -4.5f);
    const BiquadFilterParameters followed{ParameterInput::buffered(frequencies.data()),
                                          ParameterInput::buffered(resonances.data()), ParameterInput::constant(0.0f)};
    struct Case
    {
        int channels;
        int sections;
        uint64_t chunkSize;
        BiquadFilterType type;
        bool buffered;
    };
    // Pairs, a pair and a single channel, two sections in series, designs per chunk or per call.
    const Case cases[] = {{2, 1, 4096, BiquadFilterType::lowShelf, true}, {2, 1, 64, BiquadFilterType::highPass, true},
                          {1, 1, 4096, BiquadFilterType::lowShelf, true}, {3, 1, 100, BiquadFilterType::peaking, true},
                          {2, 2, 64, BiquadFilterType::lowPass, true},    {4, 2, 4096, BiquadFilterType::notch, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.sections) + " sections, chunk " +
                     std::to_string(c.chunkSize) + ", type " + std::to_string(static_cast<int>(c.type)));
        // Cases without buffered inputs use constant values, so those filters design once per
        // call.
        const BiquadFilterParameters inputs = c.buffered ? followed : constantInputs(700.0f, 2.0f, -6.0f);
        auto makeFilter = [&c] {
            BiquadFilter filter(c.type);
            // The section count is set before prepare, so prepare sizes the state for every
            // section in series.
            filter.allocatedSections = c.sections;
            filter.sections = c.sections;
            filter.prepare(c.channels, testRate);
            filter.chunkSize = c.chunkSize;
            return filter;
        };
        BiquadFilter oneByOne = makeFilter();
        BiquadFilter together = makeFilter();
        std::vector<std::vector<float>> expected;
        for (int channel = 0; channel < c.channels; ++channel)
            expected.push_back(whiteNoise(length, static_cast<unsigned>(10 + channel)));
        std::vector<std::vector<float>> actual = expected;
        std::vector<float*> signals;
        for (auto& signal : actual)
            signals.push_back(signal.data());

        // Two calls, so the second continues from the memory the first left.
        for (std::size_t start : {std::size_t{0}, length / 2})
        {
            for (int channel = 0; channel < c.channels; ++channel)
                oneByOne.process(expected[static_cast<std::size_t>(channel)].data() + start, length / 2,
                                 static_cast<uint64_t>(channel), inputs);
            std::vector<float*> offsetSignals;
            for (float* signal : signals)
                offsetSignals.push_back(signal + start);
            // A counter per half, so an allocation is reported in the call that made it.
            const AllocationCounter allocations;
            // Takes a table of channel pointers and must equal the channel-by-channel calls bit
            // for bit.
            together.processChannels(offsetSignals.data(), c.channels, length / 2, inputs);
            EXPECT_EQ(allocations.count(), 0u);
        }
        EXPECT_EQ(actual, expected);
    }
}
