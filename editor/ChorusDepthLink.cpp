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
    // The change queued for this depth coming back: the other depth holds that value or has
    // moved on since (host automation keeps writing it), so mirroring it back would be stale.
    if (processor.pendingParameterChanges.isSending(index))
        return;
    switch (index)
    {
    case ChorusParameter::modulationDepthLeft:
        if (linked())
            follow(ChorusParameter::modulationDepthRight, newValue);
        break;
    case ChorusParameter::modulationDepthRight:
        if (linked())
            follow(ChorusParameter::modulationDepthLeft, newValue);
        break;
    case ChorusParameter::equalDepths:
        if (std::round(newValue) != 0.0f)
            follow(ChorusParameter::modulationDepthRight,
                   processor.getParameterValue(ChorusParameter::modulationDepthLeft));
        break;
    default:
        break;
    }
}

void ChorusDepthLink::follow(int index, float value)
{
    const auto* parameter = processor.kernel->getParameterList()->parameterAt(index);
    if (parameter == nullptr)
        return;
    const float tolerance = equalDepthTolerance * (parameter->maximum - parameter->minimum);
    if (std::abs(processor.getParameterValue(index) - value) <= tolerance)
        return;
    processor.requestParameterChange(index, value);
}
