#pragma once

// How a marker of a sample display reports its drag.
class SampleCursorDelegate
{
public:
    virtual ~SampleCursorDelegate() = default;

    // The marker's new position, 0..1 of the sample.
    virtual void cursorMoved(int cursorIndex, float position) = 0;
    virtual void cursorGrabbed(int cursorIndex) = 0;
    virtual void cursorReleased(int cursorIndex) = 0;
};
