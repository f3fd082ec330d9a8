#include "engine/blocks/DelayLine.h"

#include "engine/EngineLimits.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace
{
// Reads trail the write position by one chunk, so the nearest sample is 65 behind it.
constexpr int readOffset = 64;
// y3, the oldest of the four interpolation points, lies this far behind the whole delay. It
// must still be in the ring at the first sample of a chunk, which bounds the longest delay.
constexpr int oldestPointOffset = readOffset + 3;
constexpr float longestRingSamples = 16777216.0f; // 2^24: keeps the sizes in int range
} // namespace

void DelayRing::allocate(float rate, float longestDelayMs)
{
    sampleRate = rate;
    maxDelayMs = longestDelayMs;
    const float samples = rate * longestDelayMs * 0.001f;
    const int whole = samples >= 1.0f ? static_cast<int>(std::min(samples, longestRingSamples)) : 1;
    capacity = (whole + 3) / 4 * 4 + readOffset;
    allocatedCount = capacity + guardLength;
    data.assign(static_cast<std::size_t>(allocatedCount), 0.0f);
    writeIndex = guardLength;
    valid = true;
}

template <class Fill>
void DelayRing::appendParts(int numSamples, Fill fill)
{
    int index = writeIndex;
    const int end = ringEnd();
    for (int done = 0; done < numSamples;)
    {
        if (index >= end)
            index = guardLength;
        const int part = std::min(end - index, numSamples - done);
        fill(data.data() + index, done, part);
        done += part;
        index += part;
    }
    writeIndex = index;
    std::copy_n(data.data() + capacity, guardLength, data.data());
}

void DelayRing::append(const float* in, int numSamples)
{
    appendParts(numSamples, [in](float* to, int from, int count) { ZefrinDSP::Copy(in + from, to, count); });
}

void DelayRing::appendMultiplyAdd(const float* a, const float* b, const float* c, int numSamples)
{
    appendParts(numSamples, [a, b, c](float* to, int from, int count) {
        ZefrinDSP::multiplyAdd(a + from, b + from, c + from, to, count);
    });
}

void DelayRing::clear() { std::fill(data.begin(), data.end(), 0.0f); }

DelayLine::DelayLine(float longestDelayMs)
    : maxDelayMs(longestDelayMs), readBuffer(maxSubBlockSamples), workBuffer(maxSubBlockSamples)
{
}

void DelayLine::prepare(int numChannels, double newSampleRate)
{
    ProcessBlock::prepare(numChannels, newSampleRate);
    const float rate = static_cast<float>(newSampleRate);
    const auto channels = static_cast<std::size_t>(std::max(numChannels, 0));
    rings.assign(channels, DelayRing{});
    readers.assign(channels, DelayReader{});
    for (std::size_t c = 0; c < channels; ++c)
    {
        rings[c].allocate(rate, maxDelayMs);
        readers[c].sampleRate = rate;
    }
}

void DelayLine::reset()
{
    for (DelayRing& ring : rings)
        ring.clear();
}

void DelayLine::processFeedback(float*, uint64_t, uint64_t) {}

bool DelayLine::hasChannel(uint64_t channel) const { return channel < rings.size() && channel < readers.size(); }

namespace
{
// A read at the reader's position; its longest delay is that of a read of chunkSamples samples.
ZefrinDSP::RingReadSetup readSetup(const DelayReader& reader, const DelayRing& ring, int chunkSamples)
{
    // Longer delays would reach samples the ring has already overwritten.
    const float longest = static_cast<float>(ring.capacity - std::max(chunkSamples, oldestPointOffset));
    return {ring.data.data(),         ring.allocatedCount - 1, ring.capacity,        DelayRing::guardLength,
            reader.readPosition - readOffset, reader.sampleRate, reader.minimumDelay, longest};
}

// How many of the next numSamples reads find every point they interpolate already written, even
// without the writes of the chunks in between: read i's newest point lies
// i - floor(delay i) - readOffset samples after the read position.
int readsOfWrittenSamples(const ZefrinDSP::RingReadSetup& setup, const float* timesSeconds, int numSamples)
{
    // The shortest delay decides. It is formed as the read forms every delay, and rounding keeps
    // the order of the products.
    float shortest = ZefrinDSP::Min(timesSeconds, numSamples) * setup.sampleRate;
    shortest = shortest >= setup.minimumDelay ? shortest : setup.minimumDelay; // also catches NaN
    shortest = std::min(shortest, setup.maximumDelay);
    return std::min(numSamples, static_cast<int>(std::floor(shortest)) + readOffset);
}
} // namespace

void DelayLine::read(DelayReader& reader, const float* timesSeconds, float* out, DelayRing& ring, int numSamples)
{
    if (numSamples <= 0 || !ring.valid)
        return;
    ZefrinDSP::LagrangeRingRead(readSetup(reader, ring, numSamples), timesSeconds, out, numSamples);
    reader.readPosition = (reader.readPosition + numSamples) % ring.capacity;
}

int DelayLine::readAhead(DelayReader& reader, const float* timesSeconds, float* out, DelayRing& ring, int numSamples,
                         int chunkSamples)
{
    if (numSamples <= 0)
        return 0;
    const int chunk = std::min(numSamples, std::max(chunkSamples, 1));
    if (!ring.valid)
        return chunk;
    const ZefrinDSP::RingReadSetup setup = readSetup(reader, ring, chunk);
    // Chunks up to oldestPointOffset long all have the same longest delay, so one read serves a run
    // of them as long as none of its points would have been written by the chunks it covers. Whole
    // chunks keep later runs free of partial vectors.
    int length = chunk;
    if (chunk <= oldestPointOffset)
    {
        const int written = readsOfWrittenSamples(setup, timesSeconds, numSamples);
        length = written == numSamples ? numSamples : std::max(chunk, written / chunk * chunk);
    }
    ZefrinDSP::LagrangeRingRead(setup, timesSeconds, out, length);
    reader.readPosition = (reader.readPosition + length) % ring.capacity;
    return length;
}

void DelayLine::viewVoice(int channel, ZefrinDSP::ChorusVoice& view)
{
    DelayRing& ring = rings[static_cast<std::size_t>(channel)];
    const DelayReader& reader = readers[static_cast<std::size_t>(channel)];
    const ZefrinDSP::RingReadSetup setup = readSetup(reader, ring, chunkLength);
    // Field by field into the caller's view: a returned copy would be read back before its stores
    // have settled, every block.
    view.data = ring.data.data();
    view.capacity = ring.capacity;
    view.lastElement = setup.lastElement;
    view.writeIndex = ring.writeIndex;
    view.readPosition = reader.readPosition;
    view.sampleRate = setup.sampleRate;
    view.minimumDelay = setup.minimumDelay;
    view.maximumDelay = setup.maximumDelay;
}

void DelayLine::adoptVoiceView(int channel, const ZefrinDSP::ChorusVoice& view)
{
    rings[static_cast<std::size_t>(channel)].writeIndex = view.writeIndex;
    readers[static_cast<std::size_t>(channel)].readPosition = view.readPosition;
}

void DelayLine::write(const float* in, int numSamples, int channel)
{
    const bool known = channel >= 0 && hasChannel(static_cast<uint64_t>(channel));
    assert(known && "DelayLine: channel without ring");
    if (!known || numSamples <= 0)
        return;
    rings[static_cast<std::size_t>(channel)].append(in, numSamples);
}

void DelayLine::writeWithFeedback(const float* delayed, const float* feedback, const float* input, int numSamples,
                                  int channel)
{
    const bool known = channel >= 0 && hasChannel(static_cast<uint64_t>(channel));
    assert(known && "DelayLine: channel without ring");
    if (!known || numSamples <= 0)
        return;
    // Straight into the ring: no copy of the sum.
    rings[static_cast<std::size_t>(channel)].appendMultiplyAdd(
        feedback, feedbackSignal(delayed, numSamples, static_cast<uint64_t>(channel)), input, numSamples);
}

float* DelayLine::feedbackSignal(const float* delayed, int numSamples, uint64_t channel)
{
    float* work = workBuffer.data();
    ZefrinDSP::Copy(delayed, work, numSamples);
    processFeedback(work, static_cast<uint64_t>(numSamples), channel);
    return work;
}

void DelayLine::process(float* signal, uint64_t numSamples, uint64_t channel, const DelayLineParameters& p)
{
    assert(hasChannel(channel) && "DelayLine: channel without ring");
    if (!hasChannel(channel) || numSamples == 0)
        return;
    // With a constant time the feedback is one value per call; a missing feedback buffer means
    // the constant value in either form.
    const float constantFeedback = p.feedback.useBuffer ? p.feedback.buffer[0] : p.feedback.value;
    for (uint64_t start = 0; start < numSamples; start += chunkLength)
    {
        const auto length = static_cast<int>(std::min<uint64_t>(chunkLength, numSamples - start));
        processChunk(signal + start, length, channel, p, start, constantFeedback);
    }
}

void DelayLine::processChunk(float* signal, int numSamples, uint64_t channel, const DelayLineParameters& p,
                             uint64_t offset, float constantFeedback)
{
    using namespace ZefrinDSP;
    float* work = workBuffer.data();
    float* delayed = readBuffer.data();
    if (p.time.useBuffer)
        MulC(p.time.buffer + offset, 0.001f, work, numSamples);
    else
        Set(p.time.value * 0.001f, work, numSamples);

    read(readers[channel], work, delayed, rings[channel], numSamples);

    if (p.time.useBuffer && p.feedback.useBuffer)
        multiplyAdd(p.feedback.buffer + offset, feedbackSignal(delayed, numSamples, channel), signal, work, numSamples);
    else if (constantFeedback != 0.0f)
        scaleAdd(feedbackSignal(delayed, numSamples, channel), constantFeedback, signal, work, numSamples);
    else
    {
        Copy(p.writeDelayed ? delayed : signal, work, numSamples);
    }

    if (p.write)
    {
        rings[channel].append(work, numSamples);
        Copy(delayed, signal, numSamples);
    }
    else
    {
        Copy(work, signal, numSamples);
    }
}

void interpolateTable(const float* positions, const float* table, uint64_t tableLength, float* out, uint64_t count)
{
    if (tableLength == 0)
    {
        std::fill(out, out + count, 0.0f);
        return;
    }
    const auto lastPosition = static_cast<double>(tableLength - 1);
    for (uint64_t i = 0; i < count; ++i)
    {
        const float position = positions[i];
        if (position < 0.0f)
        {
            out[i] = table[0];
        }
        else if (static_cast<double>(position) < lastPosition)
        {
            const float below = std::floor(position);
            const auto index = static_cast<uint64_t>(below);
            const auto t = static_cast<double>(position - below);
            out[i] = static_cast<float>(static_cast<double>(table[index]) * (1.0 - t) +
                                        t * static_cast<double>(table[index + 1]));
        }
        else
        {
            out[i] = table[tableLength - 1]; // also NaN positions
        }
    }
}
