#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

// One user gesture on host parameters: a press, its drags and its release become one undo
// transaction, and every parameter written during it sees one host change gesture (begin at its
// first write, end at the release), so hosts record the touch. Works on any RangedAudioParameter
// (float, integer, boolean and choice parameters alike); a null parameter or state is ignored.
//
//   mouseDown: gesture.begin(state);   mouseDrag: gesture.write(parameter, value);
//   mouseUp:   gesture.end();          a single action: HostParameterGesture::writeOnce(...)
//
// Message thread only.
class HostParameterGesture
{
public:
    HostParameterGesture() = default;
    // Ends a gesture still open (the view went away during a drag).
    ~HostParameterGesture();

    HostParameterGesture(const HostParameterGesture&) = delete;
    HostParameterGesture& operator=(const HostParameterGesture&) = delete;

    // Starts a new undo transaction on the state's undo manager, when there is one, after the
    // tree has recorded every value changed before; a gesture still open is ended first.
    void begin(juce::AudioProcessorValueTreeState* state);
    // Sets the value in the parameter's own units (clamped to its range); nothing happens when
    // the parameter already has it. Outside begin..end the write is a gesture of its own.
    void write(juce::RangedAudioParameter* parameter, float value);
    // Closes the host change gestures opened since begin.
    void end();

    bool isActive() const noexcept { return active; }

    // A whole gesture of one write (a click, a double-click reset).
    static void writeOnce(juce::AudioProcessorValueTreeState* state, juce::RangedAudioParameter* parameter,
                          float value);
    // The write itself, without change gestures; the parameter state records it in the undo
    // transaction that is open now.
    static void setHostValue(juce::AudioProcessorValueTreeState* state, juce::RangedAudioParameter* parameter,
                             float value);

private:
    juce::AudioProcessorValueTreeState* gestureState = nullptr;
    std::vector<juce::RangedAudioParameter*> touched;
    bool active = false;
};
