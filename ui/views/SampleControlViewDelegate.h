#pragma once

// How the markers of a sample display report drags; positions are fractions 0..1 of the sample.
class SampleControlViewDelegate
{
public:
    virtual ~SampleControlViewDelegate() = default;

    virtual void startMoved(float position) = 0;
    virtual void endMoved(float position) = 0;
    virtual void regionStartMoved(float position) = 0;
    // Around the moves of one marker drag, so that the drag is one undo step.
    virtual void markerDragStarted() {}
    virtual void markerDragEnded() {}
};
