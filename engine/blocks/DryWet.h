#pragma once

#include "engine/blocks/ProcessBlock.h"
#include "engine/vector/AlignedFloats.h"

#include <cstdint>
#include <vector>

namespace ZefrinDSP
{
// Blends the untreated input with the processed signal under a per-sample mix in percent.
class DryWet : public ProcessBlock
{
public:
    DryWet();

    // out may be dry or wet: both are read before out is written. At most maxSubBlockSamples
    // samples; longer requests are cut to that length. Mixes outside 0..100 % are clamped.
    void process(const float* dry, const float* wet, float* out, uint64_t numSamples, const float* mixPercent);

    // Scratch, written before it is read.
    ZefrinDSP::ScratchFloats mixBuffer; // the mix as a fraction
    ZefrinDSP::ScratchFloats dryGain;
    ZefrinDSP::ScratchFloats wetGain;
    std::vector<float> exponentBuffer; // 1.5 everywhere
    // Both signals at full level at 50 % instead of a plain linear cross-fade.
    bool centreFull = true;
    // Raise both gains to the power 1.5; only with centreFull.
    bool shapeGains = true;

private:
    void computeGains(int numSamples);
};
} // namespace ZefrinDSP
