#pragma once

#include "ui/framework/containers/ParameterWatch.h"

class PluginProcessor;

// While "EqualDepths" is on, each modulation depth follows the other: a change of one queues
// the same value for the other, which the processor sends to the host as one gesture. Turning
// the link on copies the left depth to the right. Mirroring compares values, so the change
// coming back is never mirrored again and nothing can stay stuck.
class ChorusDepthLink
{
public:
    explicit ChorusDepthLink(PluginProcessor& chorusProcessor);

private:
    void changed(int index, float newValue);
    bool linked() const;
    // Queues value for the depth at index unless it holds that value already.
    void follow(int index, float value);

    PluginProcessor& processor;
    // Last: listens only while everything above exists.
    ParameterWatch watch;
};
