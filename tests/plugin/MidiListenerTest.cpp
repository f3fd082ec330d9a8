/*
 * Checks how the processor turns raw MIDI bytes into listener callbacks and XY-pad moves, and that
 * processBlock forwards none of its MIDI to the listener. Both recorders write every call as text
 * with values to two decimals, so each case compares one joined string.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace processor_test;

struct RecordingListener : MidiListener
{
    void noteStarted(int channel, int noteNumber, float velocity) override
    {
        calls.add("start " + juce::String(channel) + " " + juce::String(noteNumber) + " " + juce::String(velocity, 2));
    }
    void noteEnded(int channel, int noteNumber) override
    {
        calls.add("end " + juce::String(channel) + " " + juce::String(noteNumber));
    }
    void modulationWheelMoved(float value) override { calls.add("wheel " + juce::String(value, 2)); }
    void pitchBendMoved(float value) override { calls.add("bend " + juce::String(value, 2)); }
    juce::StringArray calls;
};

// A MIDI processor that records its XY pads.
class PadRecordingProcessor : public ChorusProcessor
{
public:
    // Pad moves go to these overrides rather than to the listener, so the test joins both records,
    // listener calls first.
    void setXYControllerX(float value, int pad) override { pads.add("x" + juce::String(pad) + " " + juce::String(value, 2)); }
    void setXYControllerY(float value, int pad) override { pads.add("y" + juce::String(pad) + " " + juce::String(value, 2)); }
    juce::StringArray pads;
};

struct ReportCase
{
    std::vector<uint8_t> bytes;
    const char* reported;
};

TEST(MidiListenerTest, EventsAreReportedAsNotesWheelBendAndPads)
{
    PadRecordingProcessor processor;
    RecordingListener listener;
    processor.listener = &listener;
    // Status bytes follow the MIDI standard: a note-on with velocity 0 counts as an end, and
    // velocity 64 gives 64/127, shown as 0.50. Controller 1 is the wheel; pads map 127 to 1.00 and
    // 0 to -1.00. Bend bytes 0x7F 0x7F are 16383, giving 1.00, and 0x00 0x40 are 8192, giving
    // 0.50. The wheel on channel 2, the bend on channel 3, controller 117 and a program change
    // report nothing.
    const ReportCase cases[] = {
        {{0x90, 60, 127}, "start 1 60 1.00"},
        {{0x93, 61, 64}, "start 4 61 0.50"},
        {{0x90, 60, 0}, "end 1 60"},
        {{0x85, 62, 30}, "end 6 62"},
        {{0xB0, 1, 127}, "wheel 1.00"},
        {{0xB1, 1, 127}, ""},
        {{0xE0, 0x7F, 0x7F}, "bend 1.00"},
        {{0xE0, 0x00, 0x40}, "bend 0.50"},
        {{0xE2, 0x00, 0x40}, ""},
        {{0xB0, 113, 127}, "x0 1.00"},
        {{0xB0, 114, 0}, "y0 -1.00"},
        {{0xB0, 115, 127}, "x1 1.00"},
        {{0xB0, 116, 0}, "y1 -1.00"},
        {{0xB0, 117, 0}, ""},
        {{0xC0, 5}, ""},
    };
    for (const auto& testCase : cases)
    {
        listener.calls.clear();
        processor.pads.clear();
        processor.reportToListener(testCase.bytes.data(), static_cast<int>(testCase.bytes.size()));
        juce::StringArray all = listener.calls;
        all.addArray(processor.pads);
        // A failing case is labelled with its bytes in hex.
        EXPECT_EQ(all.joinIntoString(", "), testCase.reported) << juce::String::toHexString(testCase.bytes.data(), static_cast<int>(testCase.bytes.size()));
    }
}

TEST(MidiListenerTest, AnEffectReportsNothingWhileProcessing)
{
    auto processor = makePreparedProcessor();
    RecordingListener listener;
    processor->listener = &listener;
    auto audio = testSignal(2, 256);
    juce::MidiBuffer midi;
    midi.addEvent(juce::MidiMessage::noteOn(1, 60, 0.5f), 10);
    midi.addEvent(juce::MidiMessage::controllerEvent(1, 1, 64), 20);
    processor->processBlock(audio, midi);
    EXPECT_TRUE(listener.calls.isEmpty());
    // The listener is destroyed before the processor, so the pointer is cleared first to keep the
    // processor from holding a dangling one.
    processor->listener = nullptr;
}
} // namespace
