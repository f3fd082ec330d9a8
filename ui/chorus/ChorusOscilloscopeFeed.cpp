/*
 * Copies chorus parameter values into the oscilloscope container's curve model. The constructor
 * reads each shown parameter's current value from the processor and sends it through show. Only
 * then does it start a ParameterWatch on the same indices, whose callback calls show for every
 * later change. show converts each value into the model's form: the line count to an integer, the
 * depth link rounded to a bool, depths divided by 100, and the delay time handed to the
 * container's own setter. The destructor stops the watch before anything else is torn down.
 */
#include "ui/chorus/ChorusOscilloscopeFeed.h"

#include "engine/parameters/ChorusParameterList.h"
#include "processor/PluginProcessor.h"

#include <cmath>
#include <iterator>

namespace
{
// The parameters the picture shows, by index.
constexpr int shownParameters[] = {ChorusParameter::delayTime,        ChorusParameter::delayLineCount,
                                   ChorusParameter::delayLinesOffset, ChorusParameter::stereoWidth,
                                   ChorusParameter::feedback,         ChorusParameter::modulationRate,
                                   ChorusParameter::equalDepths,      ChorusParameter::modulationDepthLeft,
                                   ChorusParameter::modulationDepthRight};
} // namespace

ChorusOscilloscopeFeed::ChorusOscilloscopeFeed(MultiOscilloscopeContainer& shownOscilloscope,
                                               PluginProcessor& chorusProcessor)
    : oscilloscope(shownOscilloscope), processor(chorusProcessor)
{
    auto& model = *oscilloscope.curves;
    // At construction the line count is rounded; changes truncate it.
    model.lineCount = static_cast<int>(std::round(processor.getParameterValue(ChorusParameter::delayLineCount)));
    // The line count is skipped because it was set just above.
    for (const int index : shownParameters)
        if (index != ChorusParameter::delayLineCount)
            show(index, processor.getParameterValue(index));

    std::vector<int> indices(std::begin(shownParameters), std::end(shownParameters));
    // The callback captures this, so the watch must stop before the feed is destroyed, which the
    // destructor ensures.
    watch = std::make_unique<ParameterWatch>(processor, std::move(indices),
                                             [this](int index, float newValue) { show(index, newValue); });
}

ChorusOscilloscopeFeed::~ChorusOscilloscopeFeed()
{
    watch.reset();
}

void ChorusOscilloscopeFeed::show(int index, float value)
{
    auto& model = *oscilloscope.curves;
    switch (index)
    {
    case ChorusParameter::delayTime:
        oscilloscope.setDelayTime(value);
        break;
    case ChorusParameter::delayLineCount:
        model.lineCount = static_cast<int>(value);
        break;
    case ChorusParameter::delayLinesOffset:
        model.lineOffset = value;
        break;
    case ChorusParameter::stereoWidth:
        model.stereoWidth = value;
        break;
    case ChorusParameter::feedback:
        model.feedback = value;
        break;
    case ChorusParameter::modulationRate:
        model.rate = value;
        break;
    case ChorusParameter::equalDepths:
        // 0.4 reads as unlinked and 0.6 as linked.
        model.linkedDepths = std::round(value) != 0.0f;
        break;
    case ChorusParameter::modulationDepthLeft:
        // Percent becomes a fraction, e.g. 50 becomes 0.5.
        model.depthLeft = value / 100.0f;
        break;
    case ChorusParameter::modulationDepthRight:
        model.depthRight = value / 100.0f;
        break;
    // Indices other than the shown parameters leave the model unchanged.
    default:
        break;
    }
}
