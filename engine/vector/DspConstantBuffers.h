#pragma once

namespace ZefrinDSP
{
// Process-wide read-only vectors, built when the library loads: the exponents of the
// cubic range conversions.
struct DspConstantBuffers
{
    static constexpr int length = 4096;
    float exponent[length];        // 3
    float inverseExponent[length]; // 1/3
};

const DspConstantBuffers& dspConstantBuffers();
} // namespace ZefrinDSP
