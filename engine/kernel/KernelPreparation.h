#pragma once

#include <cstdint>

class DSPKernel;

// Parameter ramps last 20 ms; the factor is the single-precision 0.02 and the product is
// floored in double precision (881 samples at 44.1 kHz, 959 at 48 kHz).
uint64_t rampLengthForSampleRate(double sampleRate);

// What the host glue does before playback: channel count, vector dispatch, rates, ramp
// length (in the kernel and its list), then the kernel's own prepare.
void prepareKernelForPlayback(DSPKernel& kernel, double hostSampleRate, int outputChannelCount);
