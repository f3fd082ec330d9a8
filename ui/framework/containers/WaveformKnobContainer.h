#pragma once

#include "ui/framework/containers/KnobContainer.h"

// A knob that shows a picture of a named waveform blend instead of its value; the first option
// is the picture's name ("waveform|sin|saw" and similar).
class WaveformKnobContainer : public KnobContainer
{
public:
    WaveformKnobContainer(ParameterBase* shownParameter, std::string titleText, std::vector<std::string> options);
};
