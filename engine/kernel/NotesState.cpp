/*
 * Keeps the held notes in arrival order alongside a bitset of held keys, and on each note-on
 * writes the note's pitch and a count-derived value through the optional output pointers. noteOn
 * and removeKey set changed for the caller to consume and reset through clearChanged. With sustain
 * on, noteOff only marks notes released, and their keys stay set in keys, so isKeyHeld still
 * answers true. setSustain(false) removes them, and removeKey records the last key and channel
 * whenever the list empties.
 */
#include "engine/kernel/NotesState.h"

#include <algorithm>
#include <atomic>

namespace
{
// Shared by every NotesState in the process, so order values rise across all instances.
std::atomic<int64_t> noteOrderCounter{0};

float pitchOfKey(int key)
{
    // Key 72 gives 0.2, key 60 gives 0 and key 0 gives -1.
    return static_cast<float>(key - 60) / 60.0f;
}
} // namespace

NotesState::NotesState(float* pitchOutput, float* countOutput) : pitchOut(pitchOutput), countOut(countOutput)
{
    held.reserve(keyCount);
}

void NotesState::noteOn(int key, int velocity, int channel)
{
    if (!isValidKey(key))
        return;
    // Striking a key already held replaces its entry and moves it to the end of the arrival order,
    // which keeps each key in the list at most once.
    std::erase_if(held, [key](const HeldNote& note) { return note.key == key; });

    const float pitch = pitchOfKey(key);
    if (pitchOut != nullptr)
        *pitchOut = pitch;
    // Uses the count before this note is added, so the first note of an empty list gets
    // countFunction(0).
    const float value = countFunction ? countFunction(static_cast<int64_t>(held.size())) : 0.0f;
    if (countOut != nullptr)
        *countOut = value;

    held.push_back({key, velocity, channel, pitch, value, 0, ++noteOrderCounter, false});
    keys.set(static_cast<std::size_t>(key));
    changed = true;
}

void NotesState::noteOff(int key)
{
    if (!isValidKey(key))
        return;
    if (sustain)
    {
        for (HeldNote& note : held)
            if (note.key == key)
                note.released = true;
        return;
    }
    removeKey(key);
}

void NotesState::removeKey(int key)
{
    for (auto note = held.begin(); note != held.end();)
    {
        if (note->key != key)
        {
            ++note;
            continue;
        }
        const int channel = note->channel;
        note = held.erase(note);
        if (held.empty())
        {
            lastNote = key;
            lastChannel = channel;
        }
    }
    keys.reset(static_cast<std::size_t>(key));
    changed = true;
}

void NotesState::setSustain(bool on)
{
    sustain = on;
    if (on)
        return;
    // Keys are gathered first because removeKey erases from held. Removal runs in ascending key
    // order: with keys 60 and 64 released under the pedal and nothing else held, lastNote ends as
    // 64.
    std::bitset<keyCount> releasedKeys;
    for (const HeldNote& note : held)
        if (note.released)
            releasedKeys.set(static_cast<std::size_t>(note.key));
    for (int key = 0; key < keyCount; ++key)
        if (releasedKeys.test(static_cast<std::size_t>(key)))
            removeKey(key);
}

void NotesState::clear()
{
    held.clear();
    keys.reset();
    changed = true;
    sustain = false;
}

bool NotesState::isKeyHeld(int key) const
{
    return isValidKey(key) && keys.test(static_cast<std::size_t>(key));
}
