/*
 * Turns a knob into a waveform picture: the look-and-feel shows an icon named by the first option,
 * and the knob itself receives no options.
 */
#include "ui/framework/containers/WaveformKnobContainer.h"

WaveformKnobContainer::WaveformKnobContainer(ParameterBase* shownParameter, std::string titleText,
                                             std::vector<std::string> options)
    : KnobContainer(shownParameter, std::move(titleText), {})
{
    lookAndFeel.showIcon = true;
    if (!options.empty())
        lookAndFeel.iconName = juce::String::fromUTF8(options.front().c_str());
}
