#pragma once

#include "ui/framework/containers/ParameterWatch.h"

class PluginProcessor;

// While "EqualDepths" is on, each modulation depth follows the other: a change of one queues
// the same value for the other, which the processor sends to the host as one gesture. Turning
// the link on copies the left depth to the right. The queued change coming back is known by
// the processor sending it right then, not by a flag or by comparing values: no flag can stay
// set when nothing comes back, and a depth that host automation moves on meanwhile is never
// written back with the value it had.
class ChorusDepthLink
{
public:
    explicit ChorusDepthLink(PluginProcessor& chorusProcessor);

private:
    void changed(int index, float newValue);
    bool linked() const;
    // Queues value for the depth at index unless it holds that value already (a change that
    // changes nothing would still reach the host as a gesture).
    void follow(int index, float value);

    PluginProcessor& processor;
    // Last: listens only while everything above exists.
    ParameterWatch watch;
};
