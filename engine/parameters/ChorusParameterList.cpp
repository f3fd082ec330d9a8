/*
 * Fills the chorus's by-index table. Each host parameter is added at its ChorusParameter index
 * with an identifier, a range template picked by position from the shared template set, and a
 * default value, and the oscilloscope becomes an editor-only entry. The add calls throw from
 * ParameterList on a reused index or an identifier containing ':'.
 */
#include "engine/parameters/ChorusParameterList.h"

#include "engine/parameters/ParameterRangeTemplates.h"

using namespace ChorusParameter;

ChorusParameterList::ChorusParameterList() : ParameterList(ChorusParameter::count)
{
    const ParameterRangeTemplates templates = makeParameterRangeTemplates();

    // The order of addition is the host's parameter order.
    addParameter(inputGain, "InputGain", templates[23], 0.0f);
    addParameter(inputFilterFrequency, "InputFilterFrequency", templates[21], 400.0f);
    addParameter(inputFilterResonance, "InputFilterResonance", templates[19], -3.0f);
    addParameter(inputFilterType, "InputFilterType", templates[1], 0.0f);
    addParameter(delayTime, "DelayTime", templates[24], 15.0f);
    addParameter(delayLineCount, "DelayLineCount", templates[28], 4.0f);
    addParameter(delayLinesOffset, "DelayLinesOffset", templates[2], 1.0f);
    addParameter(stereoWidth, "StereoWidth", templates[2], 1.0f);
    addParameter(feedback, "Feedback", templates[25], 0.0f);
    addParameter(modulationRate, "ModulationRate", templates[26], 1.0f);
    addParameter(equalDepths, "EqualDepths", templates[1], 1.0f);
    addParameter(modulationDepthLeft, "ModulationDepthLeft", templates[6], 30.0f);
    addParameter(modulationDepthRight, "ModulationDepthRight", templates[6], 30.0f);
    // Two live floats for the editor's oscilloscope.
    addUIEntry(oscilloscope, "Oscilloscope", 2);
    // dryWet holds index 0 but is added last, so it is first in the table and last in host order.
    addParameter(dryWet, "DryWet", templates[6], 50.0f);
}

std::vector<int64_t> ChorusParameterList::getParameterSelection() const
{
    // Four of the fourteen host parameters: both modulation depths, the rate and the mix.
    return {modulationDepthLeft, modulationDepthRight, modulationRate, dryWet};
}

std::vector<int64_t> ChorusParameterList::getRandomiseExclusions() const
{
    // Randomising keeps the input level.
    return {inputGain};
}

bool ChorusParameterList::getSelectionFlag() const
{
    return true;
}
