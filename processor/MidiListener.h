#pragma once

// Receives what a MIDI processor plays: notes, the modulation wheel and pitch bend.
class MidiListener
{
public:
    virtual ~MidiListener() = default;

    virtual void noteStarted(int channel, int noteNumber, float velocity) = 0;
    virtual void noteEnded(int channel, int noteNumber) = 0;
    // 0..1
    virtual void modulationWheelMoved(float value) = 0;
    // 0..1, 0.5 at rest
    virtual void pitchBendMoved(float value) = 0;
};
