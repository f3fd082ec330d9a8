#pragma once

#include "ui/framework/containers/UIView.h"
#include "ui/views/SampleControlView.h"
#include "ui/views/SampleReadHeadsView.h"
#include "ui/views/SampleWaveform.h"

#include <cstdint>
#include <memory>
#include <vector>

class SampleControlViewDelegate;

// The whole sample, as wide as the zoom makes it: one waveform row per visible channel, with
// the read heads and the markers over all of them. It takes no clicks itself: drags on it reach
// the zoom frame beneath, and the markers take their own.
class SampleWindow : public UIView
{
public:
    explicit SampleWindow(SampleControlViewDelegate* markerDelegate);
    ~SampleWindow() override;

    void resized() override;

    // Shows the first visibleChannels waveforms, hides the others and lays them out again.
    void applyVisibleChannels();

    std::int64_t waveformCount = 2;
    // Written by the product code that loads audio, together with layoutChanged.
    std::int64_t visibleChannels = 2;
    std::vector<std::unique_ptr<SampleWaveform>> waveforms;
    std::unique_ptr<SampleReadHeadsView> readHeads;
    std::unique_ptr<SampleControlView> controls;
    // Consumed by the container's update.
    bool layoutChanged = false;

private:
    std::int64_t shownRows() const noexcept;
};
