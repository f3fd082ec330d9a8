/*
 * Mixes dry and wet per sample. With centreFull set and shapeGains clear it hands the whole job to
 * one crossfade call. Otherwise it turns the mix percent into a clamped fraction, has computeGains
 * fill the two gain buffers from it, then multiplies and sums.
 */
#include "engine/blocks/DryWet.h"

#include "engine/EngineLimits.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>
#include <cassert>

namespace ZefrinDSP
{
DryWet::DryWet()
    : mixBuffer(maxSubBlockSamples), dryGain(maxSubBlockSamples), wetGain(maxSubBlockSamples),
      exponentBuffer(maxSubBlockSamples, 1.5f)
{
}

void DryWet::process(const float* dry, const float* wet, float* out, uint64_t numSamples, const float* mixPercent)
{
    assert(numSamples <= maxSubBlockSamples && "DryWet: block longer than the engine buffers");
    const int n = static_cast<int>(std::min(numSamples, maxSubBlockSamples));
    if (centreFull && !shapeGains)
    {
        // The chorus's setting, in one pass.
        CentreFullCrossfade(dry, wet, mixPercent, out, n);
        return;
    }
    // Percent to a fraction clamped to 0..1, e.g. 150 % gives 1.5, then 1.
    MulC(mixPercent, 0.01f, mixBuffer.data(), n);
    ThresholdBelow(mixBuffer.data(), mixBuffer.data(), n, 0.0f);
    ThresholdAbove_I(mixBuffer.data(), n, 1.0f);
    computeGains(n);
    // The gain buffers are overwritten with the products, so out is written last and may alias dry
    // or wet.
    Mul(dryGain.data(), dry, dryGain.data(), n);
    Mul(wetGain.data(), wet, wetGain.data(), n);
    Add(dryGain.data(), wetGain.data(), out, n);
}

void DryWet::computeGains(int n)
{
    float* mix = mixBuffer.data();
    float* dryOut = dryGain.data();
    float* wetOut = wetGain.data();
    if (!centreFull)
    {
        // Linear: wet = m, dry = 1 - m.
        Copy(mix, wetOut, n);
        MulC(mix, -1.0f, dryOut, n);
        AddC_I(1.0f, dryOut, n);
        return;
    }
    // wet = min(2m, 1), dry = min(2 - 2m, 1): both at full level at 50 %.
    MulC(mix, 2.0f, wetOut, n);
    // For m = 0.25: wet 0.5, dry 1.5, clamped below to 1.
    MulC(mix, -2.0f, dryOut, n);
    AddC_I(2.0f, dryOut, n);
    for (float* gain : {wetOut, dryOut})
    {
        ThresholdAbove_I(gain, n, 1.0f);
        ThresholdBelow(gain, gain, n, 0.0f);
        // Shaping lowers partial gains, e.g. 0.5 becomes about 0.354.
        if (shapeGains)
            Pow(gain, exponentBuffer.data(), gain, n);
    }
}
} // namespace ZefrinDSP
