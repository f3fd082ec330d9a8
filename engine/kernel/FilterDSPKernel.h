#pragma once

#include "engine/kernel/MidiKernel.h"

#include <vector>

// The base of effect kernels: audio in and out per bus, no MIDI.
class FilterDSPKernel : public MidiKernel
{
public:
    // One table of channel pointers per bus, already advanced to the current sub-block; the
    // processor fills both before every process call.
    std::vector<float**> inputBuses;
    std::vector<float**> outputBuses;

    bool handlesMidi() override { return false; }
};
