#include "engine/vector/DspConstantBuffers.h"

namespace ZefrinDSP
{
namespace
{
struct ConstantBuffersHolder
{
    DspConstantBuffers buffers;

    ConstantBuffersHolder()
    {
        for (int i = 0; i < DspConstantBuffers::length; ++i)
        {
            buffers.exponent[i] = 3.0f;
            buffers.inverseExponent[i] = 1.0f / 3.0f;
        }
    }
};

// Built at load time, before any kernel exists, so the audio thread never initialises it.
const ConstantBuffersHolder constantBuffersHolder;
} // namespace

const DspConstantBuffers& dspConstantBuffers()
{
    return constantBuffersHolder.buffers;
}
} // namespace ZefrinDSP
