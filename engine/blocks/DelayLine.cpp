#include "DelayLine.h"

#include "EngineLimits.h"
#include "vector/VectorOps.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace
{
// Reads trail the write position by one chunk, so the nearest sample is 65 behind it.
constexpr int readOffset = 64;
// y3, the oldest of the four interpolation points, lies this far behind the whole delay. It
// must still be in the ring at the first sample of a chunk, which bounds the longest delay.
constexpr int oldestPointOffset = readOffset + 3;
constexpr float longestRingSamples = 16777216.0f; // 2^24: keeps the sizes in int range

float elementAt(const float* data, int lastElement, int index) { return data[std::clamp(index, 0, lastElement)]; }

// std::floor is a library call on baseline x86-64; the delays are small and never NaN here.
int floorToInt(float x)
{
    const int truncated = static_cast<int>(x);
    return static_cast<float>(truncated) > x ? truncated - 1 : truncated;
}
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

void DelayRing::append(const float* in, int numSamples)
{
    int index = writeIndex;
    const int end = ringEnd();
    while (numSamples > 0)
    {
        if (index >= end)
            index = guardLength;
        const int part = std::min(end - index, numSamples);
        ZefrinDSP::Copy(in, data.data() + index, part);
        in += part;
        numSamples -= part;
        index += part;
    }
    writeIndex = index;
    ZefrinDSP::Copy(data.data() + capacity, data.data(), guardLength);
}

void DelayRing::clear() { std::fill(data.begin(), data.end(), 0.0f); }

DelayLine::DelayLine(float longestDelayMs)
    : maxDelayMs(longestDelayMs), readBuffer(maxSubBlockSamples, 0.0f), workBuffer(maxSubBlockSamples, 0.0f)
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
struct ReadSetup
{
    const float* data;
    int lastElement;
    int capacity;
    int firstPosition; // position of sample 0 before its whole delay is subtracted
    float sampleRate;
    float minimumDelay;
    float longest;
};

// Lagrange polynomial through (-1, y0), (0, y1), (1, y2), (2, y3) evaluated at f.
float lagrange(float y0, float y1, float y2, float y3, float f)
{
    const float w = f * (-1.0f / 6.0f) + (1.0f / 6.0f);
    const float step = y2 - y1;
    const float a = (y3 - y0) - 3.0f * step;
    const float b = 2.0f * y0 - 3.0f * y1 + y3;
    return y1 + f * (step - w * (a * f + b));
}

void readScalar(const ReadSetup& r, const float* timesSeconds, float* out, int from, int to)
{
    for (int i = from; i < to; ++i)
    {
        float delay = timesSeconds[i] * r.sampleRate;
        delay = delay >= r.minimumDelay ? delay : r.minimumDelay; // also catches NaN
        delay = std::min(delay, r.longest);
        const int whole = floorToInt(delay);
        const float f = delay - static_cast<float>(whole);

        int position = r.firstPosition + i - whole;
        if (position < DelayRing::guardLength)
            position += r.capacity;
        out[i] = lagrange(elementAt(r.data, r.lastElement, position), elementAt(r.data, r.lastElement, position - 1),
                          elementAt(r.data, r.lastElement, position - 2), elementAt(r.data, r.lastElement, position - 3), f);
    }
}

#if defined(__SSE2__)
// Four outputs at a time: the four interpolation points of one output are adjacent in the
// ring, so one unaligned load fetches them and a transpose turns them into lanes. The
// arithmetic is the scalar formula, operation for operation, so both paths agree exactly.
int readFourAtATime(const ReadSetup& r, const float* timesSeconds, float* out, int numSamples)
{
    const __m128 rate = _mm_set1_ps(r.sampleRate);
    const __m128 shortest = _mm_set1_ps(r.minimumDelay);
    const __m128 longest = _mm_set1_ps(r.longest);
    const __m128i guard = _mm_set1_epi32(DelayRing::guardLength);
    const __m128i capacity = _mm_set1_epi32(r.capacity);
    const __m128i lane = _mm_set_epi32(3, 2, 1, 0);
    const __m128 sixth = _mm_set1_ps(1.0f / 6.0f);
    const __m128 minusSixth = _mm_set1_ps(-1.0f / 6.0f);
    const __m128 two = _mm_set1_ps(2.0f);
    const __m128 three = _mm_set1_ps(3.0f);

    int i = 0;
    for (; i + 4 <= numSamples; i += 4)
    {
        __m128 delay = _mm_mul_ps(_mm_loadu_ps(timesSeconds + i), rate);
        delay = _mm_max_ps(delay, shortest); // a NaN delay takes the shortest
        delay = _mm_min_ps(delay, longest);
        const __m128i whole = _mm_cvttps_epi32(delay); // delays are positive: truncation floors
        const __m128 f = _mm_sub_ps(delay, _mm_cvtepi32_ps(whole));

        __m128i position = _mm_sub_epi32(_mm_add_epi32(_mm_set1_epi32(r.firstPosition + i), lane), whole);
        position = _mm_add_epi32(position, _mm_and_si128(_mm_cmplt_epi32(position, guard), capacity));
        alignas(16) int positions[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(positions), position);

        // Each load holds y3, y2, y1, y0 of one output.
        __m128 p0 = _mm_loadu_ps(r.data + positions[0] - 3);
        __m128 p1 = _mm_loadu_ps(r.data + positions[1] - 3);
        __m128 p2 = _mm_loadu_ps(r.data + positions[2] - 3);
        __m128 p3 = _mm_loadu_ps(r.data + positions[3] - 3);
        _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
        const __m128 y3 = p0, y2 = p1, y1 = p2, y0 = p3;

        const __m128 w = _mm_add_ps(_mm_mul_ps(f, minusSixth), sixth);
        const __m128 step = _mm_sub_ps(y2, y1);
        const __m128 a = _mm_sub_ps(_mm_sub_ps(y3, y0), _mm_mul_ps(three, step));
        const __m128 b = _mm_add_ps(_mm_sub_ps(_mm_mul_ps(two, y0), _mm_mul_ps(three, y1)), y3);
        const __m128 inner = _mm_sub_ps(step, _mm_mul_ps(w, _mm_add_ps(_mm_mul_ps(a, f), b)));
        _mm_storeu_ps(out + i, _mm_add_ps(y1, _mm_mul_ps(f, inner)));
    }
    return i;
}
#endif
} // namespace

void DelayLine::read(DelayReader& reader, const float* timesSeconds, float* out, DelayRing& ring, int numSamples)
{
    if (numSamples <= 0 || !ring.valid)
        return;
    // Longer delays would reach samples the ring has already overwritten.
    const ReadSetup setup{ring.data.data(),
                          ring.allocatedCount - 1,
                          ring.capacity,
                          reader.readPosition - readOffset,
                          reader.sampleRate,
                          reader.minimumDelay,
                          static_cast<float>(ring.capacity - std::max(numSamples, oldestPointOffset))};
    int done = 0;
#if defined(__SSE2__)
    // Within a chunk of up to two read-aheads every position lies inside the ring and its
    // guard, so the vector path needs no clamp; longer reads take the clamped path.
    if (numSamples <= 2 * readOffset)
        done = readFourAtATime(setup, timesSeconds, out, numSamples);
#endif
    readScalar(setup, timesSeconds, out, done, numSamples);
    reader.readPosition = (reader.readPosition + numSamples) % ring.capacity;
}

void DelayLine::write(const float* in, int numSamples, int channel)
{
    const bool known = channel >= 0 && hasChannel(static_cast<uint64_t>(channel));
    assert(known && "DelayLine: channel without ring");
    if (!known || numSamples <= 0)
        return;
    rings[static_cast<std::size_t>(channel)].append(in, numSamples);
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
    {
        Copy(delayed, work, numSamples);
        processFeedback(work, static_cast<uint64_t>(numSamples), channel);
        multiplyAdd(p.feedback.buffer + offset, work, signal, work, numSamples);
    }
    else if (constantFeedback != 0.0f)
    {
        Copy(delayed, work, numSamples);
        processFeedback(work, static_cast<uint64_t>(numSamples), channel);
        scaleAdd(work, constantFeedback, signal, work, numSamples);
    }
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
