#include "engine/kernel/KernelPreparation.h"

#include "engine/kernel/DSPKernel.h"
#include "engine/vector/VectorOps.h"

#include <cmath>

uint64_t rampLengthForSampleRate(double sampleRate)
{
    const double rate = static_cast<double>(static_cast<float>(sampleRate));
    return static_cast<uint64_t>(std::floor(rate * static_cast<double>(0.02f)));
}

void prepareKernelForPlayback(DSPKernel& kernel, double hostSampleRate, int outputChannelCount)
{
    kernel.channelCount = outputChannelCount;

    // The kernel's random source was seeded from the clock when it was built; reseeding here,
    // on the audio thread, would race with randomise on the message thread.
    ZefrinDSP::vectorLibraryInit();

    kernel.sampleRate = static_cast<double>(static_cast<float>(hostSampleRate));
    const auto halfRate = static_cast<float>(kernel.sampleRate * 0.5);
    if (halfRate != kernel.halfSampleRate)
    {
        kernel.halfSampleRate = halfRate;
        kernel.inverseHalfSampleRate = 1.0f / halfRate;
    }

    const uint64_t rampLength = rampLengthForSampleRate(hostSampleRate);
    kernel.rampLength = rampLength;
    if (ParameterList* list = kernel.getParameterList())
        list->rampLength = rampLength;

    kernel.prepare();
}
