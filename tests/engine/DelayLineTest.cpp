/*
 * Tests a per-channel delay line. After prepare, each channel has a ring of samples, whose first
 * four entries are a guard copy of its last four, and a reader; reads return samples a clamped,
 * interpolated delay plus 65 samples behind the writes. The tests drive it in two ways. One is the
 * static read or readAhead followed by write or writeWithFeedback on one ring, as the chorus
 * kernel does; the other is the in-place process call, which takes its time in milliseconds and
 * its feedback through ParameterInput. Outputs are checked against impulses, cubics, white noise
 * and a chunk-by-chunk reference run, and ring contents, write indices and read positions are
 * inspected directly. Further checks cover reset, the overridable processFeedback hook, bad
 * channel numbers, non-finite times, heap allocation and the free interpolateTable helper.
 */
#include "engine/blocks/DelayLine.h"
#include "support/AllocationCounter.h"
#include "support/TestSignals.h"
#include "engine/vector/VectorOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// How far behind its delay a sample is read: reads come one chunk before the writes.
constexpr int readLatency = 65;

// Drives one channel the way the chorus kernel does: read a chunk, then write its input.
std::vector<float> runReadThenWrite(DelayLine& line, const std::vector<float>& input, float delaySeconds, int chunk)
{
    std::vector<float> output(input.size());
    // Every read uses the same delay in seconds, one value per sample in the chunk.
    const std::vector<float> times(static_cast<std::size_t>(chunk), delaySeconds);
    for (std::size_t start = 0; start < input.size(); start += static_cast<std::size_t>(chunk))
    {
        // The last pass may cover only part of a chunk, so the length is cut to what remains of
        // the input.
        const int length = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(chunk), input.size() - start));
        // Only reader 0 and ring 0 are used, so the line must be prepared with at least one
        // channel.
        DelayLine::read(line.readers[0], times.data(), output.data() + start, line.rings[0], length);
        line.write(input.data() + start, length, 0);
    }
    return output;
}

// The position must be below the length.
std::vector<float> impulseAt(std::size_t length, std::size_t position)
{
    std::vector<float> signal(length, 0.0f);
    signal[position] = 1.0f;
    return signal;
}

// The only sample above 1e-4 is close to 1 and at the expected position.
void expectSingleImpulse(const std::vector<float>& output, std::size_t expectedPosition)
{
    // Stray samples use ASSERT so a misplaced impulse stops at the first bad sample, with one
    // message naming both positions.
    for (std::size_t i = 0; i < output.size(); ++i)
    {
        if (i == expectedPosition)
            EXPECT_NEAR(output[i], 1.0f, 1e-4f) << "at " << i;
        else
            ASSERT_NEAR(output[i], 0.0f, 1e-4f) << "at " << i << ", expected the impulse at " << expectedPosition;
    }
}

// Time is in milliseconds, so 10 gives 441 samples at 44100 Hz; feedback is zero unless given.
DelayLineParameters constantTime(float ms, float feedback = 0.0f)
{
    DelayLineParameters p;
    p.time = ParameterInput::constant(ms);
    p.feedback = ParameterInput::constant(feedback);
    return p;
}
} // namespace

TEST(DelayLine, PrepareSizesOneRingPerChannel)
{
    struct Case
    {
        double rate;
        int capacity;
    };
    // Each ring holds four entries more than its capacity, for example 1744 at 44100 Hz, and the
    // extra four are the guard.
    const Case cases[] = {{22050.0, 904}, {44100.0, 1740}, {48000.0, 1888}, {96000.0, 3712}, {192000.0, 7360}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("rate " + std::to_string(c.rate));
        DelayLine line(38.0f);
        line.prepare(2, c.rate);
        ASSERT_EQ(line.rings.size(), 2u);
        ASSERT_EQ(line.readers.size(), 2u);
        for (const DelayRing& ring : line.rings)
        {
            EXPECT_EQ(ring.capacity, c.capacity);
            EXPECT_EQ(ring.allocatedCount, c.capacity + 4);
            EXPECT_EQ(ring.data.size(), static_cast<std::size_t>(c.capacity + 4));
            // Writing starts just past the guard, so the first sample lands at index 4.
            EXPECT_EQ(ring.writeIndex, 4);
            EXPECT_TRUE(ring.valid);
        }
    }
}

TEST(DelayLine, ImpulseArrivesAtClampedDelayPlus65AtEveryChunkPhase)
{
    struct Case
    {
        double rate;
        float delayMs;
        std::size_t arrival;
    };
    // The longest whole delay is capacity - 67: the oldest interpolation point must not have
    // been overwritten yet at the first sample of a chunk.
    const Case cases[] = {
        {44100.0, 10.0f, 441 + readLatency},  {44100.0, 0.0f, 64 + readLatency},
        {44100.0, 1.0f, 64 + readLatency},    {44100.0, 100.0f, 1740 - 67 + readLatency},
        {44100.0, 38.0f, 1740 - 67 + readLatency}, {48000.0, 20.0f, 960 + readLatency},
        {96000.0, 38.0f, 3712 - 67 + readLatency}, {192000.0, 5.0f, 960 + readLatency},
    };
    // For example, 10 ms at 44100 Hz is 441 samples and arrives at 506. Both 0 ms and 1 ms (44.1
    // samples) are raised to 64, and 38 ms and 100 ms are lowered to 1740 - 67 = 1673.
    for (const Case& c : cases)
    {
        // Moving the impulse through every offset within a chunk shows that the delay does not
        // depend on where in a chunk a sample falls.
        for (std::size_t phase = 0; phase < DelayLine::chunkLength; ++phase)
        {
            SCOPED_TRACE("rate " + std::to_string(c.rate) + " delay " + std::to_string(c.delayMs) +
                         " ms, impulse at chunk phase " + std::to_string(phase));
            DelayLine line(38.0f);
            line.prepare(1, c.rate);
            // The signal runs 200 samples past the expected arrival, so a late impulse would still
            // be seen.
            const auto output = runReadThenWrite(line, impulseAt(c.arrival + 200, phase), c.delayMs * 0.001f,
                                                 DelayLine::chunkLength);
            expectSingleImpulse(output, phase + c.arrival);
        }
    }
}

TEST(DelayLine, ProcessGivesTheSameDelayForAnyBlockLength)
{
    // Blocks of one sample, just below and at a chunk, non-multiples and many chunks all have to
    // give the same arrival, so process must carry partial chunks across calls.
    for (std::size_t block : {std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{100}, std::size_t{512},
                              std::size_t{4096}})
    {
        SCOPED_TRACE("block " + std::to_string(block));
        DelayLine line(38.0f);
        line.prepare(1, 44100.0);
        std::vector<float> signal = impulseAt(8192, 10);
        for (std::size_t start = 0; start < signal.size(); start += block)
            line.process(signal.data() + start, std::min(block, signal.size() - start), 0, constantTime(10.0f));
        // The impulse at 10, plus 441 samples of delay and 65 of latency, lands at 516.
        expectSingleImpulse(signal, 10 + 441 + readLatency);
    }
}

TEST(DelayLine, LagrangeReadIsExactOnCubics)
{
    struct Case
    {
        float requestedSamples;
        float effectiveSamples; // after the clamp to 64 .. capacity - 67
    };
    // Below 64 the delay is raised to 64, and above 1740 - 67 = 1673 it is lowered to 1673; 1672.5
    // just fits.
    const Case cases[] = {{10.0f, 64.0f},       {64.0f, 64.0f},       {64.5f, 64.5f},   {100.25f, 100.25f},
                          {441.5f, 441.5f},     {1000.75f, 1000.75f}, {1672.5f, 1672.5f}, {1675.5f, 1673.0f},
                          {1700.0f, 1673.0f}};
    // Centring on t = 2000 and scaling by 1000 keeps the values between -6 and 13.8 (the cubic
    // rises throughout), where float rounding stays under the tolerance.
    const auto cubic = [](double t) {
        const double u = (t - 2000.0) / 1000.0;
        return 0.3 * u * u * u - 0.5 * u * u + 0.7 * u - 0.2;
    };
    constexpr float rate = 44100.0f;
    std::vector<float> input(6000);
    for (std::size_t t = 0; t < input.size(); ++t)
        input[t] = static_cast<float>(cubic(static_cast<double>(t)));

    for (const Case& c : cases)
    {
        SCOPED_TRACE("requested " + std::to_string(c.requestedSamples));
        DelayLine line(38.0f);
        line.prepare(1, rate);
        // Seconds times rate in float need not give back the requested count exactly.
        const float seconds = c.requestedSamples / rate;
        const auto output = runReadThenWrite(line, input, seconds, DelayLine::chunkLength);
        // The reader converts back to samples in single precision.
        const double effective = c.requestedSamples == c.effectiveSamples
                                     ? static_cast<double>(seconds * rate)
                                     : static_cast<double>(c.effectiveSamples);
        // For example, 100.25 + 65 = 165.25 samples back; an interpolator exact on cubics must
        // return the cubic at that fractional lag.
        const double behind = effective + readLatency;
        // Starting two samples past the lag keeps the compared outputs built from written input
        // rather than the ring's initial zeros.
        for (std::size_t t = static_cast<std::size_t>(behind) + 2; t < output.size(); ++t)
            ASSERT_NEAR(output[t], cubic(static_cast<double>(t) - behind), 2e-4) << "at " << t;
    }
}

TEST(DelayLine, WholeDelaysCopyExactlyAcrossManyRingWraps)
{
    // At 65536 Hz, 300 samples is an exact number of seconds in single precision.
    constexpr double rate = 65536.0;
    constexpr float seconds = 300.0f / 65536.0f;
    // 100000 samples wrap the ring many times.
    const std::vector<float> input = whiteNoise(100000);
    // These chunk lengths put the ring-end crossings at many different offsets within a call.
    for (int chunk : {1, 5, 64, 67, 128})
    {
        SCOPED_TRACE("chunk " + std::to_string(chunk));
        DelayLine line(38.0f);
        line.prepare(1, rate);
        const auto output = runReadThenWrite(line, input, seconds, chunk);
        const std::size_t behind = 300 + readLatency;
        // ASSERT_EQ demands bit-exact copies: at a whole delay the reader must return the stored
        // samples unchanged.
        for (std::size_t t = behind; t < output.size(); ++t)
            ASSERT_EQ(output[t], input[t - behind]) << "at " << t;
    }
}

TEST(DelayLine, WritesWrapAndKeepTheGuardInStep)
{
    // These sequences end exactly at the ring end, wrap inside one call, straddle the end across
    // calls, or exceed the ring in a single call; for example, {5000} leaves 5000 - 3480 = 1520,
    // so the index is 1524.
    const std::vector<std::vector<int>> writeSequences{
        {1740}, {1740, 10}, {1000, 1000}, {1736, 4, 4}, {3, 1737, 1}, {5000}, {64, 64, 64, 4000, 7}};
    for (const auto& sequence : writeSequences)
    {
        DelayLine line(38.0f);
        line.prepare(1, 44100.0);
        const DelayRing& ring = line.rings[0];
        ASSERT_EQ(ring.capacity, 1740);
        int total = 0;
        for (int length : sequence)
        {
            std::vector<float> samples(static_cast<std::size_t>(length));
            for (float& x : samples)
                x = static_cast<float>(++total);
            line.write(samples.data(), length, 0);
        }
        SCOPED_TRACE("after writing " + std::to_string(total) + " samples");
        // For example, {1000, 1000} gives 2000 % 1740 = 260, so the index is 264.
        const int cycled = total % ring.capacity;
        // A write that ends exactly at the ring end leaves the index there; the next write wraps.
        EXPECT_EQ(ring.writeIndex, cycled == 0 ? ring.capacity + 4 : cycled + 4);
        // Only the last capacity samples survive, and sample j (counted from 0) sits at 4 + j %
        // capacity; for {1740, 10}, the value 1745 sits at index 8.
        const int kept = std::min(total, ring.capacity);
        for (int j = total - kept; j < total; ++j)
            ASSERT_EQ(ring.data[static_cast<std::size_t>(4 + j % ring.capacity)], static_cast<float>(j + 1));
        // The four guard entries must equal the ring's last four even after a write that wrapped
        // or ended exactly at the end.
        for (std::size_t g = 0; g < 4; ++g)
            EXPECT_EQ(ring.data[g], ring.data[static_cast<std::size_t>(ring.capacity) + g]);
    }
}

TEST(DelayLine, ResetClearsSamplesButKeepsPositions)
{
    DelayLine line(38.0f);
    line.prepare(1, 44100.0);
    // The impulse at 5 would arrive at 511, past the 300 samples processed, so it is still only in
    // the ring when reset runs.
    std::vector<float> signal = impulseAt(300, 5);
    line.process(signal.data(), signal.size(), 0, constantTime(10.0f));
    line.reset();
    std::vector<float> after = impulseAt(1200, 0);
    // Without the clear, the old impulse would appear here at 5 + 506 - 300 = 211.
    line.process(after.data(), after.size(), 0, constantTime(10.0f));
    // The first impulse is gone; the second arrives exactly one delay later.
    expectSingleImpulse(after, 441 + readLatency);
}

TEST(DelayLine, FeedbackEchoesInEveryParameterForm)
{
    struct Case
    {
        bool timeBuffered;
        bool feedbackBuffered;
    };
    // All four mixes of constant and per-sample buffered time and feedback.
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    constexpr std::size_t block = 512;
    // Buffered times are in milliseconds, like the constant form.
    const std::vector<float> times(block, 10.0f);
    const std::vector<float> feedbacks(block, 0.5f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE("time buffered " + std::to_string(c.timeBuffered) + ", feedback buffered " +
                     std::to_string(c.feedbackBuffered));
        DelayLine line(38.0f);
        line.prepare(1, 44100.0);
        DelayLineParameters p;
        p.time = c.timeBuffered ? ParameterInput::buffered(times.data()) : ParameterInput::constant(10.0f);
        p.feedback = c.feedbackBuffered ? ParameterInput::buffered(feedbacks.data()) : ParameterInput::constant(0.5f);
        std::vector<float> signal = impulseAt(2048, 0);
        // Each call gets the same buffered pointers, which is fine only because every entry holds
        // the same value.
        for (std::size_t start = 0; start < signal.size(); start += block)
            line.process(signal.data() + start, block, 0, p);
        // The first echo at 506 is the delayed impulse at full level; each further pass through
        // the ring multiplies by 0.5, giving 0.5 at 1012 and 0.25 at 1518.
        constexpr std::size_t echo = 441 + readLatency;
        EXPECT_NEAR(signal[echo], 1.0f, 1e-4f);
        EXPECT_NEAR(signal[2 * echo], 0.5f, 1e-4f);
        EXPECT_NEAR(signal[3 * echo], 0.25f, 1e-4f);
        // A point halfway between echoes must stay silent.
        EXPECT_NEAR(signal[echo + echo / 2], 0.0f, 1e-4f);
    }
}

TEST(DelayLine, FeedbackHookShapesOnlyTheFedBackSignal)
{
    class InvertingDelayLine : public DelayLine
    {
    public:
        InvertingDelayLine() : DelayLine(38.0f) {}
        // Negates the fed-back signal in place.
        void processFeedback(float* signal, uint64_t numSamples, uint64_t) override
        {
            for (uint64_t i = 0; i < numSamples; ++i)
                signal[i] = -signal[i];
        }
    };
    InvertingDelayLine line;
    line.prepare(1, 44100.0);
    std::vector<float> signal = impulseAt(2048, 0);
    line.process(signal.data(), signal.size(), 0, constantTime(10.0f, 0.5f));
    constexpr std::size_t echo = 441 + readLatency;
    EXPECT_NEAR(signal[echo], 1.0f, 1e-4f);
    // The output at 506 does not pass through the hook. The second echo passed through it once
    // (-0.5); the third passed twice, so its sign is back to +0.25.
    EXPECT_NEAR(signal[2 * echo], -0.5f, 1e-4f);
    EXPECT_NEAR(signal[3 * echo], 0.25f, 1e-4f);
}

TEST(DelayLine, WithoutWritingTheRingStaysUntouched)
{
    DelayLine line(38.0f);
    line.prepare(1, 44100.0);
    DelayLineParameters p = constantTime(10.0f);
    // With write false, process stores nothing into the ring.
    p.write = false;
    const std::vector<float> input = whiteNoise(256);
    std::vector<float> signal = input;
    line.process(signal.data(), signal.size(), 0, p);
    EXPECT_EQ(signal, input); // no feedback: the output is the signal to be written
    // Every entry, the guard included, must still be zero.
    for (float x : line.rings[0].data)
        ASSERT_EQ(x, 0.0f);
}

TEST(DelayLine, ChannelWithoutRingIsIgnored)
{
    DelayLine line(38.0f);
    line.prepare(1, 44100.0);
    const std::vector<float> input = whiteNoise(64);
    std::vector<float> signal = input;
    // Channel 1 has no ring on a one-channel line. Debug builds must stop with this message, and
    // other builds run the call and must leave the signal as it was.
    EXPECT_DEBUG_DEATH(line.process(signal.data(), signal.size(), 1, constantTime(10.0f)), "channel without ring");
    EXPECT_EQ(signal, input);
    // Indices above the ring count and negative indices are both rejected.
    EXPECT_DEBUG_DEATH(line.write(signal.data(), 64, 3), "channel without ring");
    EXPECT_DEBUG_DEATH(line.write(signal.data(), 64, -1), "channel without ring");

    // A line that was never prepared has no rings, so even channel 0 is rejected.
    DelayLine unprepared(38.0f);
    EXPECT_DEBUG_DEATH(unprepared.process(signal.data(), signal.size(), 0, constantTime(10.0f)),
                       "channel without ring");
    EXPECT_EQ(signal, input);
}

TEST(DelayLine, NonFiniteTimesReadAtTheClampedBounds)
{
    struct Case
    {
        float seconds;
        std::size_t arrival;
    };
    // NaN and minus infinity fall to the 64-sample minimum; plus infinity goes to 1740 - 67 =
    // 1673.
    const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 64 + readLatency},
                          {-std::numeric_limits<float>::infinity(), 64 + readLatency},
                          {std::numeric_limits<float>::infinity(), 1740 - 67 + readLatency}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("seconds " + std::to_string(c.seconds));
        DelayLine line(38.0f);
        line.prepare(1, 44100.0);
        const auto output = runReadThenWrite(line, impulseAt(2000, 3), c.seconds, DelayLine::chunkLength);
        expectSingleImpulse(output, 3 + c.arrival);
    }
}

TEST(DelayLine, ReadWriteAndProcessAllocateNothing)
{
    DelayLine line(38.0f);
    line.prepare(2, 48000.0);
    std::vector<float> signal = whiteNoise(4096);
    const std::vector<float> times(4096, 12.0f);
    const std::vector<float> feedbacks(4096, 0.3f);
    DelayLineParameters p;
    p.time = ParameterInput::buffered(times.data());
    p.feedback = ParameterInput::buffered(feedbacks.data());
    std::vector<float> seconds(4096, 0.012f);
    std::vector<float> delayed(4096);
    // The counter starts after prepare and after every test buffer exists, so only allocations
    // made by the calls below are counted.
    AllocationCounter counter;
    for (int channel = 0; channel < 2; ++channel)
    {
        // Reads into the line's own readBuffer.
        DelayLine::read(line.readers[static_cast<std::size_t>(channel)], seconds.data(), line.readBuffer.data(),
                        line.rings[static_cast<std::size_t>(channel)], 64);
        line.write(signal.data(), 64, channel);
        // process takes milliseconds, while read and readAhead take seconds: 12 ms and 0.012 s are
        // both 576 samples at 48000 Hz.
        line.process(signal.data(), signal.size(), static_cast<uint64_t>(channel), p);
        // readAhead may return fewer samples than asked, and writeWithFeedback writes exactly the
        // count it returned.
        const int ahead = DelayLine::readAhead(line.readers[static_cast<std::size_t>(channel)], seconds.data(),
                                               delayed.data(), line.rings[static_cast<std::size_t>(channel)], 4096, 64);
        line.writeWithFeedback(delayed.data(), feedbacks.data(), signal.data(), ahead, channel);
    }
    EXPECT_EQ(counter.count(), 0u);
}

TEST(InterpolateTable, BlendsNeighboursAndClampsAtTheEnds)
{
    const float table[] = {10.0f, 20.0f, 30.0f, 40.0f, 50.0f};
    struct Case
    {
        float position;
        float expected;
    };
    // Positions below 0 give the first entry, and positions past the last index give the last; NaN
    // also gives the last. Position 2.25 blends 30 and 40 into 32.5.
    const Case cases[] = {{-2.0f, 10.0f},     {0.0f, 10.0f},  {3.0f, 40.0f},  {2.25f, 0.75f * 30.0f + 0.25f * 40.0f},
                          {3.5f, 45.0f},      {4.0f, 50.0f},  {9.0f, 50.0f},  {std::numeric_limits<float>::quiet_NaN(), 50.0f}};
    for (const Case& c : cases)
    {
        // out starts at -1, so a call that wrote nothing would fail.
        float out = -1.0f;
        interpolateTable(&c.position, table, 5, &out, 1);
        EXPECT_FLOAT_EQ(out, c.expected) << "position " << c.position;
    }
}

TEST(InterpolateTable, EmptyTableGivesZeros)
{
    const float positions[] = {0.0f, 3.0f};
    // The outputs are prefilled with 7, so a call that skipped them would show.
    float out[] = {7.0f, 7.0f};
    // A zero-length, null table must still write 0 to every output.
    interpolateTable(positions, nullptr, 0, out, 2);
    EXPECT_EQ(out[0], 0.0f);
    EXPECT_EQ(out[1], 0.0f);
}

namespace
{
// A feedback hook that changes the signal, so that a missing or misplaced call shows.
class InvertingFeedbackLine : public DelayLine
{
public:
    InvertingFeedbackLine() : DelayLine(38.0f) {}
    void processFeedback(float* signal, uint64_t numSamples, uint64_t) override
    {
        for (uint64_t i = 0; i < numSamples; ++i)
            signal[i] = -signal[i];
    }
};

// Time sweeps as delayMs + swingMs * sin(sweepRate * i), in milliseconds, with constant feedback.
struct AheadCase
{
    double rate;
    float delayMs;
    float swingMs;   // of the sine sweep around delayMs
    float sweepRate; // radians per sample
    float feedback;
    std::size_t block;
    int chunk;
};

// Gives SCOPED_TRACE a text that names the configuration behind a failure.
std::string describe(const AheadCase& c)
{
    return "rate " + std::to_string(c.rate) + ", delay " + std::to_string(c.delayMs) + " ms +- " +
           std::to_string(c.swingMs) + ", sweep " + std::to_string(c.sweepRate) + ", feedback " +
           std::to_string(c.feedback) + ", block " + std::to_string(c.block) + ", chunk " + std::to_string(c.chunk);
}

// Delayed output of both channels, as the chorus kernel computes it block by block: times in
// seconds, and input + feedback * delayed written back. The plain way reads and writes one chunk at
// a time with the basic steps; the other reads runs of chunks ahead and writes with feedback.
std::vector<float> runBlocks(DelayLine& line, const AheadCase& c, bool readAhead)
{
    // Scratch for the plain path's fed-back chunk, sized well above any chunk used here.
    std::vector<float> fedBack(4096);
    constexpr std::size_t total = 12000;
    // Both channels get the same input.
    const std::vector<float> input = whiteNoise(total, 5);
    std::vector<float> times(total);
    for (std::size_t i = 0; i < total; ++i)
        times[i] = 0.001f * (c.delayMs + c.swingMs * std::sin(c.sweepRate * static_cast<float>(i)));
    const std::vector<float> feedbacks(total, c.feedback);
    // Channel 0 fills the first total samples and channel 1 the second.
    std::vector<float> output(2 * total);
    for (std::size_t start = 0; start < total; start += c.block)
    {
        const int length = static_cast<int>(std::min(c.block, total - start));
        for (int channel = 0; channel < 2; ++channel)
        {
            float* out = output.data() + static_cast<std::size_t>(channel) * total + start;
            DelayReader& reader = line.readers[static_cast<std::size_t>(channel)];
            DelayRing& ring = line.rings[static_cast<std::size_t>(channel)];
            // k advances by the count each step handled: one chunk or the rest of the block on the
            // plain path, and whatever readAhead allows on the other.
            for (int k = 0; k < length;)
            {
                const float* time = times.data() + start + static_cast<std::size_t>(k);
                const float* in = input.data() + start + static_cast<std::size_t>(k);
                const float* feedback = feedbacks.data() + start + static_cast<std::size_t>(k);
                int done = std::min(c.chunk, length - k);
                if (readAhead)
                {
                    // Reads as many samples as readAhead allows, then feeds back and writes
                    // exactly that many in one call.
                    done = DelayLine::readAhead(reader, time, out + k, ring, length - k, c.chunk);
                    line.writeWithFeedback(out + k, feedback, in, done, channel);
                }
                else
                {
                    DelayLine::read(reader, time, out + k, ring, done);
                    // The copy keeps the delayed output intact while the hook and the mix change
                    // the copy.
                    std::copy_n(out + k, done, fedBack.data());
                    // The hook runs before the input is added, so with the inverting hook only the
                    // delayed part is negated; writeWithFeedback must do the same for the results
                    // to be equal.
                    line.processFeedback(fedBack.data(), static_cast<uint64_t>(done), static_cast<uint64_t>(channel));
                    ZefrinDSP::multiplyAdd(feedback, fedBack.data(), in, fedBack.data(), done);
                    line.write(fedBack.data(), done, channel);
                }
                k += done;
            }
        }
    }
    return output;
}
} // namespace

TEST(DelayLine, ReadingAheadEqualsReadingChunkByChunk)
{
    // Short and long delays (runs of one chunk up to a whole block), fast sweeps across the
    // minimum, feedback, block lengths that leave partial chunks, and chunks around the
    // longest that all share one delay limit.
    const AheadCase cases[] = {
        {48000.0, 15.0f, 3.0f, 0.0001f, 0.0f, 512, 64},   {48000.0, 7.67f, 0.9f, 0.0003f, 0.24f, 512, 64},
        {48000.0, 2.0f, 1.5f, 0.002f, 0.9f, 512, 64},     {44100.0, 30.0f, 8.0f, 0.001f, -0.7f, 100, 64},
        {96000.0, 20.0f, 19.0f, 0.0005f, 0.5f, 4096, 64}, {22050.0, 37.0f, 5.0f, 0.01f, 0.98f, 333, 64},
        {48000.0, 1.0f, 0.0f, 0.0f, 0.6f, 1, 64},         {48000.0, 12.0f, 2.0f, 0.0002f, 0.3f, 777, 32},
        {48000.0, 12.0f, 2.0f, 0.0002f, 0.3f, 777, 67},   {48000.0, 12.0f, 2.0f, 0.0002f, 0.3f, 777, 100},
        {192000.0, 38.0f, 30.0f, 0.003f, 0.8f, 4096, 64},
    };
    for (const AheadCase& c : cases)
    {
        SCOPED_TRACE(describe(c));
        InvertingFeedbackLine chunked;
        chunked.prepare(2, c.rate);
        InvertingFeedbackLine ahead;
        ahead.prepare(2, c.rate);
        const std::vector<float> expected = runBlocks(chunked, c, false);
        const std::vector<float> actual = runBlocks(ahead, c, true);
        // Outputs must match bit for bit. Afterwards the rings and read positions must match as
        // well, so both paths leave the line in the same state.
        ASSERT_EQ(actual, expected);
        for (std::size_t channel = 0; channel < 2; ++channel)
        {
            EXPECT_EQ(ahead.rings[channel].data, chunked.rings[channel].data);
            EXPECT_EQ(ahead.readers[channel].readPosition, chunked.readers[channel].readPosition);
        }
    }
}

TEST(DelayLine, ReadingAheadTakesWholeChunksAsFarAsTheShortestDelayAllows)
{
    struct Case
    {
        float delaySamples;
        int numSamples;
        int expected;
    };
    // A run may reach 64 samples past its shortest whole delay; shorter runs end on a chunk.
    const Case cases[] = {{720.0f, 512, 512}, {368.0f, 512, 384}, {64.0f, 512, 128}, {10.0f, 512, 128},
                          {100.0f, 150, 150}, {100.0f, 40, 40},   {500.5f, 600, 512}};
    // For example, 368 samples allows up to 432, cut to a chunk boundary at 384. A delay of 10 is
    // raised to 64, giving 128. For 500.5 the whole delay is 500, reaching 564, so the run is 512.
    // Requests of 150 and 40 fit within their limit and are returned whole, even though they are
    // not whole chunks.
    for (const Case& c : cases)
    {
        SCOPED_TRACE("delay " + std::to_string(c.delaySamples) + " samples, " + std::to_string(c.numSamples) +
                     " requested");
        DelayLine line(38.0f);
        line.prepare(1, 48000.0);
        // Times are in seconds; the reader converts them back to the requested sample delay at
        // 48000 Hz.
        const std::vector<float> times(static_cast<std::size_t>(c.numSamples), c.delaySamples / 48000.0f);
        std::vector<float> out(times.size());
        const int read = DelayLine::readAhead(line.readers[0], times.data(), out.data(), line.rings[0], c.numSamples,
                                              DelayLine::chunkLength);
        EXPECT_EQ(read, c.expected);
    }
}

TEST(DelayLine, FeedbackWriteToAChannelWithoutRingIsIgnored)
{
    DelayLine line(38.0f);
    line.prepare(1, 44100.0);
    const std::vector<float> signal = whiteNoise(64);
    const std::vector<float> feedbacks(64, 0.5f);
    EXPECT_DEBUG_DEATH(line.writeWithFeedback(signal.data(), feedbacks.data(), signal.data(), 64, 1),
                       "channel without ring");
    EXPECT_DEBUG_DEATH(line.writeWithFeedback(signal.data(), feedbacks.data(), signal.data(), 64, -1),
                       "channel without ring");
    // Ring 0's write index is still at its start of 4, so the rejected writes touched no other
    // channel.
    EXPECT_EQ(line.rings[0].writeIndex, 4);
}
