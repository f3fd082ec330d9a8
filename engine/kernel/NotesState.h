#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

// One note that is down, or released while the sustain pedal holds it.
struct HeldNote
{
    int key = 0;
    int velocity = 0;
    int channel = 0;
    float pitch = 0.0f; // (key - 60) / 60
    float value = 0.0f; // the count function's result at note-on
    int bend = 0;       // 0..8192, 0 at note-on
    int64_t order = 0;  // arrival order across all notes of the process
    bool released = false;
};

// Held-note bookkeeping of an instrument kernel. Audio thread only; never allocates once
// constructed (a key is held at most once, so the list never outgrows the 128 MIDI keys).
class NotesState
{
public:
    static constexpr int keyCount = 128;

    // pitchOut and countOut receive the pitch and the count value of each note-on (may be null).
    NotesState(float* pitchOutput, float* countOutput);
    virtual ~NotesState() = default;

    virtual void clearChanged() { changed = false; }

    // Keys outside 0..127 are ignored.
    void noteOn(int key, int velocity, int channel);
    void noteOff(int key);
    void setSustain(bool on);
    // Forgets every note (prepare and reset).
    void clear();

    bool isKeyHeld(int key) const;
    std::size_t heldKeyCount() const { return keys.count(); }

    // Key and channel of the last note released when no note remains held.
    int lastNote = 60;
    int lastChannel = 0;
    bool sustain = false;
    float* pitchOut;
    float* countOut;
    // Maps the number of held notes to a value; empty means 0.
    std::function<float(int64_t)> countFunction;
    // In order of arrival.
    std::vector<HeldNote> held;
    // The keys currently held.
    std::bitset<keyCount> keys;
    bool changed = false;

private:
    static bool isValidKey(int key) { return key >= 0 && key < keyCount; }
    void removeKey(int key);
};
