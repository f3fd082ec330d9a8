/*
 * Tests a splitter that cuts an audio block into pieces at note events and groups the block's MIDI
 * events by piece. split computes the piece ranges and their events. forEachPiece then calls the
 * MIDI callback with a piece's events, followed by that piece's render calls, and the recording
 * logs all of these in call order. Parameterised cases cover where the splits fall. Further tests
 * check render lengths, empty blocks, padding of short events and reuse of one splitter.
 */
#include "processor/SubBlockSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
// A sample position and the raw MIDI bytes of one event.
struct Event
{
    int position;
    std::vector<uint8_t> bytes;
};

// Under the MIDI standard, status bytes 0x90, 0x80 and 0xB0 are note-on, note-off and controller
// on the first channel; every note here is 60.
Event noteOn(int position, uint8_t velocity = 100) { return {position, {0x90, 60, velocity}}; }
Event noteOff(int position) { return {position, {0x80, 60, 0}}; }
Event controller(int position) { return {position, {0xB0, 7, 64}}; }

juce::MidiBuffer bufferOf(const std::vector<Event>& events)
{
    juce::MidiBuffer midi;
    for (const auto& event : events)
        midi.addEvent(event.bytes.data(), static_cast<int>(event.bytes.size()), event.position);
    return midi;
}

using Range = std::pair<uint64_t, uint64_t>;

// What a processor would do with the split block: MIDI before each piece, then its renders.
struct Recording
{
    std::vector<Range> pieces;
    std::vector<std::vector<int>> eventPositionsByPiece;
    std::vector<uint64_t> renderLengths;
    std::vector<std::string> calls;
};

Recording split(const std::vector<Event>& events, uint64_t numSamples)
{
    SubBlockSplitter splitter(16);
    splitter.split(bufferOf(events), numSamples);

    Recording recording;
    // Piece ranges come from pieces(); render lengths are kept separately because one long piece
    // can render in several calls.
    for (const auto& piece : splitter.pieces())
        recording.pieces.emplace_back(piece.start, piece.end);
    splitter.forEachPiece(
        [&](std::span<const SubBlockEvent> pieceEvents) {
            recording.calls.push_back("midi");
            std::vector<int> positions;
            for (const auto& event : pieceEvents)
                positions.push_back(event.samplePosition);
            recording.eventPositionsByPiece.push_back(positions);
        },
        [&](uint64_t start, uint64_t length) {
            recording.calls.push_back("render " + std::to_string(start) + "+" + std::to_string(length));
            recording.renderLengths.push_back(length);
        });
    return recording;
}

struct SplitCase
{
    std::string name;
    std::vector<Event> events;
    uint64_t numSamples;
    std::vector<Range> expectedPieces;
    std::vector<std::vector<int>> expectedEvents;
};

class SubBlockSplitting : public testing::TestWithParam<SplitCase>
{
};

// The expected pieces are start–end pairs that tile the block end to end, and each has a list of
// event positions.
TEST_P(SubBlockSplitting, PiecesAndTheirEvents)
{
    const auto& testCase = GetParam();
    const auto recording = split(testCase.events, testCase.numSamples);
    EXPECT_EQ(recording.pieces, testCase.expectedPieces);
    EXPECT_EQ(recording.eventPositionsByPiece, testCase.expectedEvents);
}

// A note-on, a velocity-zero note-on or a note-off at position p ends the current piece and starts
// a new one at p. Two notes at the same position cause only one split, and controllers travel in
// whichever piece holds them. A position past the block is clamped to numSamples, which leaves an
// empty last piece of 512 to 512. A negative position is clamped to 0, so it does not split.
INSTANTIATE_TEST_SUITE_P(
    Cases, SubBlockSplitting,
    testing::Values(
        SplitCase{"NoMidiIsOnePiece", {}, 512, {{0, 512}}, {{}}},
        SplitCase{"NotesAt0And100And100AndOffAt300",
                  {noteOn(0), noteOn(100), noteOn(100), noteOff(300)},
                  512,
                  {{0, 100}, {100, 300}, {300, 512}},
                  {{0}, {100, 100}, {300}}},
        SplitCase{"VelocityZeroNoteOnSplitsLikeNoteOff", {noteOn(200, 0)}, 512, {{0, 200}, {200, 512}}, {{}, {200}}},
        SplitCase{"ControllerTravelsWithItsPiece",
                  {noteOn(100), controller(200), noteOff(300)},
                  512,
                  {{0, 100}, {100, 300}, {300, 512}},
                  {{}, {100, 200}, {300}}},
        SplitCase{"ControllerAloneDoesNotSplit", {controller(200)}, 512, {{0, 512}}, {{200}}},
        SplitCase{"NoteOnAnyChannelSplits", {{50, {0x9F, 10, 1}}}, 128, {{0, 50}, {50, 128}}, {{}, {50}}},
        SplitCase{"PositionsBeyondTheBlockStayInside",
                  {noteOn(600)},
                  512,
                  {{0, 512}, {512, 512}},
                  {{}, {512}}},
        SplitCase{"NegativePositionsCountAsTheStart", {noteOn(-5), noteOff(10)}, 64, {{0, 10}, {10, 64}}, {{0}, {10}}}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(SubBlockSplitterTest, MidiIsHandedOverBeforeEachPieceRenders)
{
    const auto recording = split({noteOn(0), noteOn(100), noteOff(300)}, 512);
    // For notes at 0, 100 and 300 in 512 samples, no empty piece comes before 0. The renders are
    // 0+100, 100+200 and 300+212, each preceded by its MIDI call.
    const std::vector<std::string> expected{"midi", "render 0+100", "midi", "render 100+200", "midi", "render 300+212"};
    EXPECT_EQ(recording.calls, expected);
}

TEST(SubBlockSplitterTest, LongPiecesRenderInPartsOfAtMost4096)
{
    // 10000 splits as 4096 + 4096 + 1808, and exactly 4096 stays one part. A split at 5000 makes
    // two pieces of 5000, each rendered as 4096 + 904.
    EXPECT_EQ(split({}, 10000).renderLengths, (std::vector<uint64_t>{4096, 4096, 1808}));
    EXPECT_EQ(split({}, 4096).renderLengths, (std::vector<uint64_t>{4096}));
    EXPECT_EQ(split({noteOn(5000)}, 10000).renderLengths, (std::vector<uint64_t>{4096, 904, 4096, 904}));
}

TEST(SubBlockSplitterTest, EmptyBlockRendersNothingButStillHandsOverItsEvents)
{
    // A zero-length block still has one piece, so its event is handed over even though no render
    // call is made.
    const auto recording = split({controller(0)}, 0);
    EXPECT_TRUE(recording.renderLengths.empty());
    EXPECT_EQ(recording.eventPositionsByPiece, (std::vector<std::vector<int>>{{0}}));
}

TEST(SubBlockSplitterTest, ShortEventsArePaddedAndKeepTheirLength)
{
    SubBlockSplitter splitter(4);
    // The stored bytes hold at most three. The two-byte program change is padded with a zero, the
    // five-byte sysex keeps only its first three, and size keeps the true length of each.
    const uint8_t programChange[] = {0xC3, 12};
    const uint8_t sysex[] = {0xF0, 0x7E, 0x01, 0x02, 0xF7};
    juce::MidiBuffer midi;
    midi.addEvent(programChange, 2, 3);
    midi.addEvent(sysex, 5, 4);
    splitter.split(midi, 16);

    const auto events = splitter.eventsOf(splitter.pieces().front());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].bytes, (std::array<uint8_t, 3>{0xC3, 12, 0}));
    EXPECT_EQ(events[0].size, 2);
    EXPECT_EQ(events[1].bytes, (std::array<uint8_t, 3>{0xF0, 0x7E, 0x01}));
    EXPECT_EQ(events[1].size, 5);
}

TEST(SubBlockSplitterTest, EachSplitStartsAfresh)
{
    SubBlockSplitter splitter(4);
    // A second split replaces the first one's pieces and events: an empty buffer over 32 samples
    // gives one piece ending at 32, with no events.
    splitter.split(bufferOf({noteOn(10), noteOff(20)}), 64);
    splitter.split({}, 32);
    ASSERT_EQ(splitter.pieces().size(), 1u);
    EXPECT_EQ(splitter.pieces().front().end, 32u);
    EXPECT_TRUE(splitter.eventsOf(splitter.pieces().front()).empty());
}
} // namespace
