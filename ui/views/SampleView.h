#pragma once

#include "ui/views/SampleFileHandler.h"
#include "ui/views/SampleWindow.h"
#include "ui/views/ZoomAndPanView.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cstdint>
#include <memory>

class SampleControlViewDelegate;

// The frame of a sample display: zooms and pans the sample window, passes marker positions,
// direction and zoom on to the waveforms and markers, and takes dropped audio files for the
// product's file handler. Message thread only.
class SampleView : public ZoomAndPanView, public juce::FileDragAndDropTarget
{
public:
    explicit SampleView(SampleControlViewDelegate* markerDelegate);
    ~SampleView() override;

    void setReversed(bool reversed);
    void setStartPosition(float position);
    void setEndPosition(float position);
    void setRegionStart(float position);
    // Dims every part of the display.
    void showDimmed(bool shouldBeDimmed);
    // "*" and the extension of every registered format, joined with ",".
    juce::String audioFilePatterns() const;

    // Shows audio that the caller keeps alive until it shows other audio or clears it: one
    // waveform per channel, as many rows as channels (up to the waveforms there are), with the
    // zoom reset at the next update.
    void showSample(const float* const* channels, int channelCount, std::int64_t samplesPerChannel);
    void clearSample();
    // A line over the waveforms: what the load of a dropped file is doing, or why it failed.
    // Empty shows nothing.
    void setNotice(const juce::String& text);

    void zoomStarted() override;
    void zoomEnded() override;
    void visibleRangeChanged(float start, float end, float anchor) override;

    bool isInterestedInFileDrag(const juce::StringArray& files) override;
    void fileDragEnter(const juce::StringArray& files, int x, int y) override;
    void fileDragExit(const juce::StringArray& files) override;
    void filesDropped(const juce::StringArray& files, int x, int y) override;

    void paint(juce::Graphics& g) override;
    void paintOverChildren(juce::Graphics& g) override;

    // Not owned; null while nothing loads dropped files, and then every file drag is refused.
    SampleFileHandler* fileHandler = nullptr;
    // The zoomed content.
    std::unique_ptr<SampleWindow> window;
    // Registered when the view is made and only read afterwards, also by the thread that loads
    // dropped files.
    juce::AudioFormatManager formatManager;
    bool dragOver = false;
    // Set by whoever shows new audio, consumed by the container's update.
    bool zoomResetRequested = false;
    juce::String notice;

private:
    void loadDroppedFile(const juce::String& path);
};
