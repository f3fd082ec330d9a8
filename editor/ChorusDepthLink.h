#pragma once

#include "editor/QueuedValueEchoes.h"
#include "ui/framework/containers/ParameterWatch.h"

class PluginProcessor;

// While "EqualDepths" is on, each modulation depth follows the other: a change of one queues
// the same value for the other, which the processor sends to the host as one gesture. Turning
// the link on copies the left depth to the right. A queued change coming back is never mirrored:
// it is known by the processor sending it right then, or, when the host hands it back later, by
// being a value the link queued for that depth. A depth that host automation moves on meanwhile
// is never written back with the value it had.
class ChorusDepthLink
{
public:
    explicit ChorusDepthLink(PluginProcessor& chorusProcessor);

private:
    void changed(int index, float newValue);
    void depthChanged(int index, int otherIndex, float newValue);
    bool linked() const;
    // Queues value for the depth at index unless it holds that value already (a change that
    // changes nothing would still reach the host as a gesture).
    void follow(int index, float value);
    // How far a value may come back from the host's normalised position.
    float toleranceOf(int index) const;
    QueuedValueEchoes& echoesOf(int index);

    PluginProcessor& processor;
    QueuedValueEchoes leftEchoes;
    QueuedValueEchoes rightEchoes;
    // Last: listens only while everything above exists.
    ParameterWatch watch;
};
