#pragma once

#include <string>

#include <juce_audio_processors/juce_audio_processors.h>

class HostParameterConnection;
class Parameter;

// One axis of a pad: the range and identifier of its parameter and, once the pad is bound, the
// host parameter it writes.
struct XYAxis
{
    explicit XYAxis(const Parameter& parameter);

    // Through the host parameter's own range once bound (so that a position written and read
    // back is the same position, whatever the range's scale or steps); linear before.
    float valueAt(float position) const;
    float positionOf(float value) const;

    float minimum;
    float maximum;
    std::string id;
    // Not owned; both set when the pad is bound, before the host can report to it, and both
    // null while the identifier names no host parameter.
    juce::RangedAudioParameter* hostParameter = nullptr;
    HostParameterConnection* host = nullptr;
};
