/*
 * Splits a block into pieces: the first covers the whole block, and each note event at a new
 * position closes the current piece there and opens the next. All events sit in one flat list, and
 * each piece names its run of that list by first index and count.
 */
#include "SubBlockSplitter.h"

void SubBlockSplitter::reserve(std::size_t eventsPerBlock)
{
    // Every event can start a piece, and the first piece needs no event.
    subBlocks.reserve(eventsPerBlock + 1);
    events.reserve(eventsPerBlock);
}

bool SubBlockSplitter::isNoteEvent(uint8_t status) noexcept
{
    const int kind = status & 0xF0;
    return kind == 0x80 || kind == 0x90;
}

void SubBlockSplitter::startPiece(uint64_t start, uint64_t numSamples)
{
    // The end is the block's end until a later piece closes this one, so the last piece always
    // reaches the block's end.
    subBlocks.push_back({start, numSamples, events.size(), 0});
}

void SubBlockSplitter::split(const juce::MidiBuffer& midi, uint64_t numSamples)
{
    subBlocks.clear();
    events.clear();
    startPiece(0, numSamples);

    for (const auto metadata : midi)
    {
        if (metadata.numBytes <= 0)
            continue;

        // In a 512-sample block, -5 becomes 0 and 600 becomes 512; a note at 512 opens an empty
        // piece [512, 512).
        const auto position = static_cast<uint64_t>(std::clamp<int64_t>(metadata.samplePosition, 0,
                                                                         static_cast<int64_t>(numSamples)));
        SubBlockEvent event;
        std::copy_n(metadata.data, std::min<std::size_t>(static_cast<std::size_t>(metadata.numBytes), 3),
                    event.bytes.begin());
        // Keeps the full length even where only three bytes are copied.
        event.size = metadata.numBytes;
        event.samplePosition = static_cast<int>(position);

        // A note on the current piece's start, such as one at 0, joins that piece, so notes
        // sharing a sample share one piece.
        if (isNoteEvent(event.bytes[0]) && position != subBlocks.back().start)
        {
            subBlocks.back().end = position;
            startPiece(position, numSamples);
        }
        events.push_back(event);
        ++subBlocks.back().eventCount;
    }
}
