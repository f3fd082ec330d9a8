#pragma once

#include "ui/framework/containers/UIView.h"
#include "ui/views/SampleControlViewDelegate.h"
#include "ui/views/SampleCursor.h"
#include "ui/views/SampleCursorDelegate.h"

#include <memory>
#include <vector>

// The markers layer of a sample display: start, end and region-start markers over the whole
// sample, the shaded region between region start and end, and the zoom anchor while zooming.
class SampleControlView : public UIView, public SampleCursorDelegate
{
public:
    enum Marker
    {
        startMarker = 0,
        endMarker = 1,
        regionStartMarker = 2,
    };

    explicit SampleControlView(SampleControlViewDelegate* markerDelegate);
    ~SampleControlView() override;

    void cursorMoved(int cursorIndex, float position) override;
    void cursorGrabbed(int cursorIndex) override;
    void cursorReleased(int cursorIndex) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    SampleCursor& cursor(int marker) const { return *cursors.at(static_cast<std::size_t>(marker)); }
    void setRegionShown(bool shown);

    // Not owned.
    SampleControlViewDelegate* delegate = nullptr;
    // Content fraction of the zoom anchor.
    float anchor = 0.0f;
    bool showAnchor = false;
    int cursorCount = 3;
    std::vector<std::unique_ptr<SampleCursor>> cursors;
    // Marker width in line widths.
    float cursorWidth = 7.0f;
    bool showRegion = false;
    // 0 draws the region as a rectangle, 1 as a triangle.
    float regionShape = 0.0f;
};
