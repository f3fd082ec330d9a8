#pragma once

#include "engine/EngineLimits.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// One host MIDI event as the engine takes it. The engine reads a status byte and two data
// bytes without a length, so shorter events are padded with zeros.
struct SubBlockEvent
{
    std::array<uint8_t, 3> bytes{};
    int size = 0;           // the event's own length in bytes
    int samplePosition = 0; // within the host block
};

// A piece of one host block, [start, end), with its events.
struct SubBlock
{
    uint64_t start = 0;
    uint64_t end = 0;
    std::size_t firstEvent = 0;
    std::size_t eventCount = 0;
};

// Divides a host block at every note-on or note-off (a note-on with velocity 0 included) that
// does not fall on the start of the current piece, so notes take effect on their own sample.
// Other events travel with the piece that contains them. Audio thread; after reserve, splitting
// allocates nothing unless a block carries more events than reserved.
class SubBlockSplitter
{
public:
    SubBlockSplitter() = default;
    explicit SubBlockSplitter(std::size_t eventsPerBlock) { reserve(eventsPerBlock); }

    void reserve(std::size_t eventsPerBlock);

    // Event positions outside the block are moved to its nearest end: a piece never reaches
    // past the host buffer.
    void split(const juce::MidiBuffer& midi, uint64_t numSamples);

    const std::vector<SubBlock>& pieces() const noexcept { return subBlocks; }
    std::span<const SubBlockEvent> eventsOf(const SubBlock& piece) const noexcept
    {
        return {events.data() + piece.firstEvent, piece.eventCount};
    }

    // For each piece in order: handleMidi(its events), then render(startSample, length) over
    // the piece in consecutive parts of at most maxSubBlockSamples.
    template <typename MidiHandler, typename Renderer>
    void forEachPiece(MidiHandler&& handleMidi, Renderer&& render) const
    {
        for (const SubBlock& piece : subBlocks)
        {
            handleMidi(eventsOf(piece));
            for (uint64_t start = piece.start; start < piece.end;)
            {
                const uint64_t length = std::min(piece.end - start, maxSubBlockSamples);
                render(start, length);
                start += length;
            }
        }
    }

    static bool isNoteEvent(uint8_t status) noexcept;

private:
    void startPiece(uint64_t start, uint64_t numSamples);

    std::vector<SubBlock> subBlocks;
    std::vector<SubBlockEvent> events;
};
