/*
 * Turns a container kind plus its parameters into a concrete container. Parameters arrive as
 * ParameterBase pointers and are narrowed with dynamic_cast, so an entry of another type reaches
 * the container as null. build first rejects kinds outside 0 to count minus 1 and descriptions
 * lacking the extras hasRequiredExtras demands. It then constructs the container for the kind, and
 * kinds without a case give null. The values argument is not used by any case.
 */
#include "ContainerBuilder.h"

#include "BitFlagsGroupContainer.h"
#include "FilterContainer.h"
#include "KnobContainer.h"
#include "MultiOscilloscopeContainer.h"
#include "OnOffContainer.h"
#include "OnOffGroupContainer.h"
#include "RadioContainer.h"
#include "SimpleButtonContainer.h"
#include "SliderContainer.h"
#include "WaveformKnobContainer.h"
#include "XYControlContainer.h"
#include "engine/parameters/Parameter.h"

namespace
{
// Null for an entry that is not a Parameter, including a null entry.
Parameter* asParameter(ParameterBase* entry)
{
    return dynamic_cast<Parameter*>(entry);
}

ParameterUI* asParameterUI(ParameterBase* entry)
{
    return dynamic_cast<ParameterUI*>(entry);
}

// The main parameter followed by every extra, each as a Parameter.
std::vector<Parameter*> joinedParameters(ParameterBase* main, const std::vector<ParameterBase*>& extras)
{
    // The main parameter comes first and the extras follow in order. Null results are kept, so
    // positions still line up with the option captions.
    std::vector<Parameter*> joined{asParameter(main)};
    for (auto* extra : extras)
        joined.push_back(asParameter(extra));
    return joined;
}
} // namespace

// Counts only extras, e.g. a filter pad with one extra passes, while a compressor with one fails.
bool ContainerKind::hasRequiredExtras(int kind, std::size_t extraCount) noexcept
{
    switch (kind)
    {
    case doubleSlider:
    case xyPad:
    case midiPad:
    case filterPad:
    case phaser:
    case wavetable:
        return extraCount >= 1;
    case timeStopPad:
    case tableWaveshaper:
    case compressor:
    case doubleCompressor:
        return extraCount >= 2;
    case waveshaper:
        // Either no extras or both of them.
        return extraCount == 0 || extraCount >= 2;
    default:
        // Kinds not listed bind no extras and pass with any count.
        return true;
    }
}

std::unique_ptr<UIContainer> ContainerBuilder::build(ParameterBase* parameter, std::string title, int kind,
                                                     std::vector<ParameterBase*> extras,
                                                     std::vector<std::string> options,
                                                     [[maybe_unused]] std::vector<float> values)
{
    // A design error (a missing extra) shows no control instead of failing inside the host.
    if (kind < 0 || kind >= ContainerKind::count || !ContainerKind::hasRequiredExtras(kind, extras.size()))
        return nullptr;

    switch (kind)
    {
    case ContainerKind::slider:
        return std::make_unique<SliderContainer>(asParameter(parameter), std::move(title), std::move(options));
    case ContainerKind::knob:
    {
        auto knob = std::make_unique<KnobContainer>(asParameter(parameter), std::move(title), std::move(options));
        // A knob's extra is optional; only the first one is used, as the indicator, and any
        // further extras are ignored.
        if (!extras.empty())
            knob->indicatorParameter = asParameterUI(extras.front());
        return knob;
    }
    case ContainerKind::waveformKnob:
        return std::make_unique<WaveformKnobContainer>(asParameter(parameter), std::move(title), std::move(options));
    case ContainerKind::onOff:
        return std::make_unique<OnOffContainer>(asParameter(parameter), std::move(title), std::move(options));
    case ContainerKind::onOffGroup:
        return std::make_unique<OnOffGroupContainer>(joinedParameters(parameter, extras), std::move(title),
                                                     std::move(options));
    case ContainerKind::bitFlagsGroup:
        return std::make_unique<BitFlagsGroupContainer>(asParameter(parameter), std::move(title), std::move(options));
    case ContainerKind::simpleButton:
        return std::make_unique<SimpleButtonContainer>(asParameter(parameter), std::move(title));
    case ContainerKind::xyPad:
        // front is reached only after hasRequiredExtras has guaranteed at least one extra for this
        // kind.
        return std::make_unique<XYControlContainer<XYControlView>>(asParameter(parameter), asParameter(extras.front()),
                                                                   std::move(title));
    case ContainerKind::filterPad:
        return std::make_unique<FilterContainer>(asParameter(parameter), asParameter(extras.front()), std::move(title));
    case ContainerKind::radio:
        return std::make_unique<RadioContainer>(asParameter(parameter), std::move(title), std::move(options));
    case ContainerKind::multiOscilloscope:
        // The oscilloscope takes a ParameterUI rather than a Parameter.
        return std::make_unique<MultiOscilloscopeContainer>(asParameterUI(parameter), std::move(title));
    default:
        // The classes of the remaining kinds come with the views of other effect types.
        return nullptr;
    }
}
