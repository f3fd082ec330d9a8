#pragma once

#include "engine/kernel/DSPKernel.h"
#include "engine/kernel/NotesState.h"

#include <array>
#include <cstdint>
#include <vector>

// The kernel layer that turns incoming MIDI into held notes, controller values and
// per-channel expression (MPE), and calls hooks that instrument kernels override. Kernels
// whose handlesMidi answers false ignore MIDI altogether. Audio thread only.
class MidiKernel : public DSPKernel
{
public:
    static constexpr int channelCountMidi = 16;
    using ChannelValues = std::array<float, channelCountMidi>;

    MidiKernel();

    void prepare() override;
    void reset() override;
    void process(uint64_t numSamples, uint64_t startSample, int bus) override;
    void handleMidiEvent(const uint8_t* message, int64_t timestamp, int64_t samplePosition) override;

    virtual void onNoteOn(int64_t timestamp);
    virtual void onNoteOff(int64_t timestamp);
    virtual void onReleaseVelocity(float velocity);
    virtual void onPitchBend();
    virtual void onChannelPitchBend();
    virtual void onSlide();
    virtual void onChannelPressure();
    virtual void onLift();
    virtual void onModWheel();
    virtual void onController113();
    virtual void onController114();
    virtual void onNotesChanged();
    virtual bool handlesMidi();

    NotesState notes;
    float pitchBend = 0.0f; // channel 1, -1..1
    float modWheel = 0.0f;
    float controller113 = 0.0f; // bipolar, -1..1
    float controller114 = 0.0f;
    // Raised by note and sustain events and by prepare/reset; process then calls the
    // notification hooks once.
    bool notifyPending = false;
    ChannelValues releaseVelocity{};
    ChannelValues channelBend{}; // semitones
    ChannelValues channelPressure{};
    ChannelValues slide{};
    ChannelValues lift{};
    float lastNotePitch = 0.0f; // (key - 60) / 60 of the last note-on
    // Shapes note-on velocities when non-zero.
    float velocityCurve = 0.0f;
    float heldNotesValue = 0.0f;
    // Slide values relative to the value at note-on.
    bool relativeSlide = false;
    ChannelValues slideAtNoteOn{};
    ChannelValues lastSlide{};
    // Outgoing short messages: status (bits 0-7), data 1 (8-15), data 2 (16-23), sample
    // position (32-63). The processor drains it after each sub-block.
    std::vector<uint64_t> midiOut;

private:
    void handleNoteOff(int channel, int key, int releaseByte, int64_t timestamp);
    void handleNoteOn(int channel, int key, int velocityByte, int64_t timestamp);
    void handleController(int channel, int controller, int valueByte);
    void handlePitchBend(int channel, int lowByte, int highByte);
    void clearNotes();
    int shapedVelocity(int velocityByte) const;
    bool anyNoteHeldOnChannel(int channel) const;
};
