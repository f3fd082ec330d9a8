#pragma once

#include "engine/EngineLimits.h"
#include "engine/blocks/ProcessBlock.h"

#include <memory>

// Multiplies a signal by a gain given in decibels, constant or per sample.
class Gain : public MonoProcessBlock<GainParameters>
{
public:
    Gain();

    void process(float* signal, uint64_t numSamples, const GainParameters& parameters) override;

private:
    void processConstant(float* signal, uint64_t numSamples, float decibels) const;
    void processBuffered(float* signal, uint64_t numSamples, const float* decibels);

    static constexpr uint64_t scratchCapacity = maxSubBlockSamples;
    std::unique_ptr<float[]> scratch;
};
