/*
 * Turns raw MIDI channel messages into per-channel expression state and held-note tracking, then
 * reports each change through empty virtual hooks that products override. handleMidiEvent splits
 * the status byte into message type and channel and dispatches to a handler. Each handler checks
 * that its data bytes are below 128, updates fields such as notes, slide, lift, pressure, bends
 * and controllers, and calls the matching hook. Note and sustain changes set notifyPending, and
 * the next process call on bus 0 fires the note, bend, pressure and slide hooks together. Kernels
 * whose handlesMidi returns false skip all of this.
 */
#include "engine/kernel/MidiKernel.h"

#include <algorithm>
#include <cmath>

namespace
{
// Status values are the high nibble only; the channel sits in the low nibble.
constexpr int noteOffStatus = 0x80;
constexpr int noteOnStatus = 0x90;
constexpr int controllerStatus = 0xB0;
constexpr int channelPressureStatus = 0xD0;
constexpr int pitchBendStatus = 0xE0;

constexpr int modWheelController = 1;
constexpr int sustainController = 64;
constexpr int slideController = 74;
constexpr int liftController = 75;

// Bends on channels other than 0 span plus or minus 48 semitones.
constexpr float channelBendRangeSemitones = 48.0f;

// -1 at 0, 0 at 64, +1 at 127.
float bipolar(int value)
{
    // Dividing by 64 below the centre and by 63 above lets both ends reach exactly 1: 0 gives -1
    // and 127 gives 63 / 63 = 1.
    return value < 64 ? static_cast<float>(value - 64) / 64.0f : static_cast<float>(value - 64) / 63.0f;
}

float unit(int value)
{
    return static_cast<float>(value) / 127.0f;
}

bool isDataByte(int value)
{
    return value < 128;
}
} // namespace

// notes is given the addresses of lastNotePitch and heldNotesValue.
MidiKernel::MidiKernel() : notes(&lastNotePitch, &heldNotesValue) {}

void MidiKernel::onNoteOn(int64_t) {}
void MidiKernel::onNoteOff(int64_t) {}
void MidiKernel::onReleaseVelocity(float) {}
void MidiKernel::onPitchBend() {}
void MidiKernel::onChannelPitchBend() {}
void MidiKernel::onSlide() {}
void MidiKernel::onChannelPressure() {}
void MidiKernel::onLift() {}
void MidiKernel::onModWheel() {}
void MidiKernel::onController113() {}
void MidiKernel::onController114() {}
void MidiKernel::onNotesChanged() {}

bool MidiKernel::handlesMidi()
{
    return true;
}

void MidiKernel::clearNotes()
{
    notes.clear();
    // Setting notifyPending makes the next process report the emptied note state.
    notifyPending = true;
}

void MidiKernel::prepare()
{
    if (handlesMidi())
        clearNotes();
}

void MidiKernel::reset()
{
    if (!handlesMidi())
        return;
    clearNotes();
    // Unlike a randomise or a preset load, this runs resetState at once rather than through
    // resetPending.
    resetState();
}

void MidiKernel::process(uint64_t numSamples, uint64_t startSample, int bus)
{
    // The base call runs first, so a pending resetState finishes before the hooks fire.
    // outputChannels is then cleared over this sub-block's range for channelCount channels.
    DSPKernel::process(numSamples, startSample, bus);
    if (outputChannels != nullptr)
        for (int channel = 0; channel < channelCount; ++channel)
            std::fill_n(outputChannels[channel] + startSample, numSamples, 0.0f);

    if (bus == 0 && notifyPending && handlesMidi())
    {
        onNotesChanged();
        onChannelPitchBend();
        onChannelPressure();
        onSlide();
        notifyPending = false;
    }
}

void MidiKernel::handleMidiEvent(const uint8_t* message, int64_t timestamp, int64_t)
{
    if (!handlesMidi())
        return;
    // The low nibble, 0..15, indexes the per-channel arrays; message[2] is read for three-byte
    // messages only.
    const int status = message[0] & 0xF0;
    const int channel = message[0] & 0x0F;
    const int data1 = message[1];

    switch (status)
    {
    case noteOffStatus:
        handleNoteOff(channel, data1, message[2], timestamp);
        break;
    case noteOnStatus:
        handleNoteOn(channel, data1, message[2], timestamp);
        break;
    case controllerStatus:
        handleController(channel, data1, message[2]);
        break;
    case channelPressureStatus:
        if (isDataByte(data1))
        {
            const float pressure = unit(data1);
            // Squaring softens light pressure: byte 64 gives 0.504 and is stored as 0.254.
            channelPressure[static_cast<std::size_t>(channel)] = pressure * pressure;
            onChannelPressure();
        }
        break;
    case pitchBendStatus:
        handlePitchBend(channel, data1, message[2]);
        break;
    default:
        break;
    }
}

void MidiKernel::handleNoteOff(int channel, int key, int releaseByte, int64_t timestamp)
{
    if (!isDataByte(key) || !isDataByte(releaseByte))
        return;
    // The release velocity is stored after onNoteOff, and its own hook then fires with it.
    notes.noteOff(key);
    onNoteOff(timestamp);
    notifyPending = true;
    releaseVelocity[static_cast<std::size_t>(channel)] = unit(releaseByte);
    onReleaseVelocity(releaseVelocity[static_cast<std::size_t>(channel)]);
}

void MidiKernel::handleNoteOn(int channel, int key, int velocityByte, int64_t timestamp)
{
    const auto ch = static_cast<std::size_t>(channel);
    // A new note starts without lift and release velocity, and its slide counts from here.
    lift[ch] = 0.0f;
    onLift();
    releaseVelocity[ch] = 0.0f;
    onReleaseVelocity(0.0f);
    slideAtNoteOn[ch] = lastSlide[ch];
    if (relativeSlide)
        slide[ch] = 0.0f;
    onSlide();

    if (!isDataByte(key) || !isDataByte(velocityByte))
        return;
    // A note-on with velocity 0 is treated as a note-off.
    if (velocityByte > 0)
    {
        notes.noteOn(key, shapedVelocity(velocityByte), channel);
        onNoteOn(timestamp);
    }
    else
    {
        notes.noteOff(key);
        onNoteOff(timestamp);
    }
    notifyPending = true;
}

int MidiKernel::shapedVelocity(int velocityByte) const
{
    const float curve = velocityCurve;
    if (curve == 0.0f)
        return velocityByte;
    const float x = unit(velocityByte);
    // With curve 0.5, byte 64 gives 127 × 0.252 / 0.996 ≈ 32; with -0.5 it gives about 95. Byte
    // 127 always maps to 127.
    const float shaped = 127.0f * (x - x * curve) / (curve - 2.0f * curve * std::fabs(x) + 1.0f);
    // Inside 1..127 for every sensible curve; the clamp keeps a degenerate curve (a zero
    // denominator) from turning into an undefined integer conversion.
    if (!(shaped >= 1.0f))
        return 1;
    return static_cast<int>(std::min(shaped, 127.0f));
}

bool MidiKernel::anyNoteHeldOnChannel(int channel) const
{
    return std::any_of(notes.held.begin(), notes.held.end(),
                       [channel](const HeldNote& note) { return note.channel == channel; });
}

void MidiKernel::handleController(int channel, int controller, int valueByte)
{
    if (!isDataByte(controller) || !isDataByte(valueByte))
        return;
    const auto ch = static_cast<std::size_t>(channel);
    const float value = unit(valueByte);
    switch (controller)
    {
    case modWheelController:
        modWheel = value;
        onModWheel();
        break;
    case sustainController:
        // Sustain is on from byte 64 (0.504) upwards.
        notes.setSustain(value > 0.5f);
        notifyPending = true;
        break;
    case slideController:
        lastSlide[ch] = value;
        // A relative slide counts twice the movement since note-on: 0.75 after 0.5 at note-on
        // gives 0.5, clamped to -1..1.
        slide[ch] = std::clamp(relativeSlide ? 2.0f * (value - slideAtNoteOn[ch]) : value,
                               relativeSlide ? -1.0f : 0.0f, 1.0f);
        onSlide();
        break;
    case liftController:
        // Lift is ignored unless a note is held on that channel.
        if (anyNoteHeldOnChannel(channel))
        {
            lift[ch] = bipolar(valueByte);
            onLift();
        }
        break;
    case 113:
        controller113 = bipolar(valueByte);
        onController113();
        break;
    case 114:
        controller114 = bipolar(valueByte);
        onController114();
        break;
    default:
        break;
    }
}

void MidiKernel::handlePitchBend(int channel, int lowByte, int highByte)
{
    if (!isDataByte(lowByte) || !isDataByte(highByte))
        return;
    // Channel 0 uses only the high byte, so 64 is centre; other channels use all 14 bits.
    if (channel == 0)
    {
        // The main channel bends coarsely, from the high byte.
        pitchBend = bipolar(highByte);
        onPitchBend();
        return;
    }
    // High 64 with low 0 gives 0.5, which is 0 semitones; the largest value, 16383, reaches about
    // 47.99, just short of 48.
    const float position = static_cast<float>(highByte * 128 + lowByte) / 16384.0f;
    channelBend[static_cast<std::size_t>(channel)] = (position - 0.5f) * 2.0f * channelBendRangeSemitones;
    onChannelPitchBend();
}
