#pragma once

// Told when a curve-sequencer step's value has changed, so that the step before it can end its
// segment where this one starts.
class CurveSequencerStepDelegate
{
public:
    virtual ~CurveSequencerStepDelegate() = default;
    virtual void stepValueChanged(int stepIndex, float value) = 0;
};
