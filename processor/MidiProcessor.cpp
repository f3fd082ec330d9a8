/*
 * Sits between the plug-in processor and a MIDI engine. Incoming events go to the base class
 * first; if the processor notifies and a listener is set, they also go to reportToListener. It
 * turns notes, the mod wheel, pitch bend and controllers 113 to 116 into listener calls or XY pad
 * moves. Rendering can pass output channel pointers before the kernel runs bus 0. Afterwards, the
 * engine's packed outgoing messages are unpacked into the host buffer, notes among them are echoed
 * to the listener, and the engine's queue is emptied.
 */
#include "MidiProcessor.h"

#include "MidiMessageLength.h"

#include <algorithm>

namespace
{
constexpr int modulationWheelController = 1;
constexpr int firstPadController = 113;
constexpr int noteCount = 128;

float bipolarControllerValue(int value)
{
    // Maps 0..127 onto -1..1: 0 gives -1, 127 gives 1, and 64 gives about 0.008.
    return static_cast<float>(value) / 127.0f * 2.0f - 1.0f;
}
} // namespace

MidiProcessor::MidiProcessor(std::unique_ptr<MidiKernel> ownedKernel, std::string productCodeText,
                             std::unique_ptr<PresetManager> ownedPresetManager, const BusesProperties& buses)
    : PluginProcessor(std::move(ownedKernel), std::move(productCodeText), std::move(ownedPresetManager), buses),
      midiKernel(static_cast<MidiKernel&>(*kernel))
{
}

// Does nothing here; a processor with pads overrides it.
void MidiProcessor::setXYControllerX(float, int) {}

void MidiProcessor::setXYControllerY(float, int) {}

void MidiProcessor::handleSubBlockMidi(std::span<const SubBlockEvent> events)
{
    PluginProcessor::handleSubBlockMidi(events);
    // The base class always sees the events; the listener sees them only when this processor
    // notifies.
    if (!notifiesMidiListener() || listener == nullptr)
        return;
    for (const SubBlockEvent& event : events)
        reportToListener(event.bytes.data(), event.size);
}

void MidiProcessor::reportToListener(const uint8_t* bytes, int size)
{
    // Notes are reported on any channel before the channel test; everything below acts only on
    // channel 1, whose low nibble is 0.
    if (listener == nullptr || size < 1 || reportNote(bytes, size))
        return;
    const int kind = bytes[0] & 0xF0;
    const bool onFirstChannel = (bytes[0] & 0x0F) == 0;
    const int data1 = size > 1 ? bytes[1] : 0;
    const int data2 = size > 2 ? bytes[2] : 0;
    if (!onFirstChannel)
        return;

    if (kind == 0xE0)
        listener->pitchBendMoved(static_cast<float>(data1 | (data2 << 7)) / 16383.0f);
    else if (kind == 0xB0 && data1 == modulationWheelController)
        listener->modulationWheelMoved(static_cast<float>(data2) / 127.0f);
    else if (kind == 0xB0 && data1 >= firstPadController && data1 < firstPadController + 4)
    {
        // 113 and 114 move pad 0, 115 and 116 pad 1; the first of each pair is X.
        const int offset = data1 - firstPadController;
        const int pad = offset / 2;
        if (offset % 2 == 0)
            setXYControllerX(bipolarControllerValue(data2), pad);
        else
            setXYControllerY(bipolarControllerValue(data2), pad);
    }
}

bool MidiProcessor::reportNote(const uint8_t* bytes, int size)
{
    const int kind = bytes[0] & 0xF0;
    if (kind != 0x80 && kind != 0x90)
        return false;
    // Reported 1-based, 1..16.
    const int channel = (bytes[0] & 0x0F) + 1;
    const int noteNumber = size > 1 ? bytes[1] : 0;
    const int velocity = size > 2 ? bytes[2] : 0;
    // A note on with velocity 0 counts as a note off.
    if (kind == 0x90 && velocity > 0)
        listener->noteStarted(channel, noteNumber, static_cast<float>(velocity) / 127.0f);
    else
        listener->noteEnded(channel, noteNumber);
    return true;
}

void MidiProcessor::processSubBlock(juce::AudioBuffer<float>& buffer, uint64_t numSamples, uint64_t startSample)
{
    if (needsChannelPointers())
    {
        // At most two channels are passed; for a mono buffer the second slot stays null from the
        // fill.
        const int channels = std::min(buffer.getNumChannels(), maxOutputChannels);
        outputChannelTable.fill(nullptr);
        for (int c = 0; c < channels; ++c)
            outputChannelTable[static_cast<std::size_t>(c)] = buffer.getWritePointer(c);
        kernel->outputChannels = outputChannelTable.data();
    }
    kernel->process(numSamples, startSample, 0);
}

void MidiProcessor::resetEngine()
{
    PluginProcessor::resetEngine();
    if (listener != nullptr)
        for (int note = 0; note < noteCount; ++note)
            listener->noteEnded(1, note);
}

void MidiProcessor::collectMidiOutput(juce::MidiBuffer& out)
{
    for (const uint64_t packed : midiKernel.midiOut)
    {
        // Packed layout: the status is in the low byte, the two data bytes follow, and the sample
        // position is in the upper 32 bits.
        const uint8_t bytes[3] = {static_cast<uint8_t>(packed & 0xFF), static_cast<uint8_t>((packed >> 8) & 0xFF),
                                  static_cast<uint8_t>((packed >> 16) & 0xFF)};
        const int length = standardMidiMessageLength(bytes[0]);
        // Messages of length 1 are dropped, such as clock 0xF8 or a SysEx start 0xF0.
        if (length != 2 && length != 3)
            continue;
        const auto position = static_cast<int>(packed >> 32);
        out.addEvent(bytes, length, position);
        if (notifiesMidiListener() && listener != nullptr)
            reportNote(bytes, length);
    }
    // Cleared after reading, so the next block starts with no leftover messages.
    midiKernel.midiOut.clear();
}
