#pragma once

#include "ui/framework/containers/UIView.h"

#include <cstdint>
#include <vector>

// Play positions over a sample display: a vertical line per read head and a dot per grain.
// Product code that plays the sample fills the lists and repaints.
class SampleReadHeadsView : public UIView
{
public:
    struct ReadHead
    {
        // Fraction of the sample.
        float position = 0.0f;
        float opacity = 1.0f;
    };

    struct Grain
    {
        int channel = 0;
        // Fraction of the sample.
        float position = 0.0f;
        // -1..1 of the channel's half height.
        float offset = 0.0f;
        float opacity = 1.0f;
    };

    SampleReadHeadsView();

    void paint(juce::Graphics& g) override;

    std::int64_t channelCount = 2;
    std::vector<ReadHead> heads;
    std::vector<Grain> grains;
};
