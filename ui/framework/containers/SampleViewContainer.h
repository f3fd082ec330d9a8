#pragma once

#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/HostValueContainer.h"
#include "ui/views/SampleControlViewDelegate.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Parameter;
class SampleFileLoader;
class SampleView;

// Shows a sample of a product that plays samples and keeps the display in step with eight of
// its parameters: direction, display gain, start and end markers and the region. Host changes
// show at the next tick; dragging a marker sets its parameter, one undo step per drag. Audio
// files dropped on the display are loaded off the message thread.
class SampleViewContainer : public HostValueContainer, public SampleControlViewDelegate
{
public:
    // The eight parameters the display follows, in the order a design lists them.
    enum Entry
    {
        reverse = 0,
        displayGain = 1,
        start = 2,
        end = 3,
        regionStart = 4,
        regionMode = 5,
        regionEnabled = 6,
        regionShape = 7,
        entryCount = 8,
    };

    // Entries missing from the list, or not host parameters, are not followed.
    SampleViewContainer(ParameterBase* shownParameter, std::vector<Parameter*> sampleParameters, std::string titleText);
    ~SampleViewContainer() override;

    void resized() override;
    void attach(juce::AudioProcessorValueTreeState& state) override;
    void setColour(juce::Colour colour) override;
    void setDimmed(bool shouldBeDimmed) override;
    void update() override;

    void startMoved(float position) override;
    void endMoved(float position) override;
    void regionStartMoved(float position) override;
    void markerDragStarted() override;
    void markerDragEnded() override;

    // What the display takes from an entry's plain value: 1 or 0 for the direction, an amplitude
    // factor for the gain in dB, fractions for the percentages, whole numbers for the region
    // mode and switch.
    static float displayValue(int entry, float plainValue);

    std::unique_ptr<SampleView> view;
    std::array<Parameter*, entryCount> parameters{};
    int shownRegionMode = 0;
    int shownRegionEnabled = 0;
    float shownRegionShape = 0.0f;
    // Installed as the display's file handler; goes before the display.
    std::unique_ptr<SampleFileLoader> loader;

protected:
    void showHostValue(std::size_t slot, float value) override;

private:
    void updateRegionDisplay();
    void writeMarker(Entry entry, float position);

    HostParameterGesture markerGesture;
};
