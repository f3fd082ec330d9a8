#include "editor/ChorusDepthLink.h"

#include "engine/parameters/ChorusParameterList.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
// Depths differing by less than this share of their range count as equal: a value that went
// through the host's normalised position comes back within rounding of what was sent.
constexpr float equalDepthTolerance = 1.0e-4f;
} // namespace

ChorusDepthLink::ChorusDepthLink(PluginProcessor& chorusProcessor)
    : processor(chorusProcessor),
      watch(chorusProcessor,
            {ChorusParameter::equalDepths, ChorusParameter::modulationDepthLeft, ChorusParameter::modulationDepthRight},
            [this](int index, float newValue) { changed(index, newValue); })
{
}

bool ChorusDepthLink::linked() const
{
    return std::round(processor.getParameterValue(ChorusParameter::equalDepths)) != 0.0f;
}

void ChorusDepthLink::changed(int index, float newValue)
{
    // The change queued for this depth being sent: the other depth holds that value or has
    // moved on since (host automation keeps writing it), so mirroring it back would be stale.
    if (processor.pendingParameterChanges.isSending(index))
        return;
    switch (index)
    {
    case ChorusParameter::modulationDepthLeft:
        depthChanged(index, ChorusParameter::modulationDepthRight, newValue);
        break;
    case ChorusParameter::modulationDepthRight:
        depthChanged(index, ChorusParameter::modulationDepthLeft, newValue);
        break;
    case ChorusParameter::equalDepths:
        leftEchoes.clear();
        rightEchoes.clear();
        if (std::round(newValue) != 0.0f)
            follow(ChorusParameter::modulationDepthRight,
                   processor.getParameterValue(ChorusParameter::modulationDepthLeft));
        break;
    default:
        break;
    }
}

void ChorusDepthLink::depthChanged(int index, int otherIndex, float newValue)
{
    auto& echoes = echoesOf(index);
    // The host handing back, late, a change the link queued: stale for the same reason.
    if (echoes.takeBack(newValue, toleranceOf(index)))
        return;
    // Moved by the user or the host: what the link queued for this depth before is superseded.
    echoes.clear();
    if (linked())
        follow(otherIndex, newValue);
}

void ChorusDepthLink::follow(int index, float value)
{
    if (std::abs(processor.getParameterValue(index) - value) <= toleranceOf(index))
        return;
    echoesOf(index).queued(value);
    processor.requestParameterChange(index, value);
}

float ChorusDepthLink::toleranceOf(int index) const
{
    const auto* parameter = processor.kernel->getParameterList()->parameterAt(index);
    return parameter != nullptr ? equalDepthTolerance * (parameter->maximum - parameter->minimum) : 0.0f;
}

QueuedValueEchoes& ChorusDepthLink::echoesOf(int index)
{
    return index == ChorusParameter::modulationDepthLeft ? leftEchoes : rightEchoes;
}
