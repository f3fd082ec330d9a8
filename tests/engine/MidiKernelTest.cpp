/*
 * Drives MidiKernel and FilterDSPKernel with raw MIDI messages and checks the note list, the
 * controller values and which hooks fire. HookRecorder derives from either kernel, records the
 * name of each hook it overrides when that hook is called, and feeds three-byte messages in
 * through handleMidiEvent. The tests then read the kernel's public fields directly. Status bytes
 * follow the MIDI standard with the channel in the low nibble: 0x9n note on, 0x8n note off, 0xBn
 * controller, 0xDn channel pressure and 0xEn pitch bend.
 */
#include "engine/kernel/FilterDSPKernel.h"
#include "engine/kernel/MidiKernel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace
{
// Records the hooks that fire, in order.
template <typename Base>
class HookRecorder : public Base
{
public:
    // Each hook below pushes its own name onto hooks, except parameterChanged, which records
    // nothing and so never appears there.
    void resetState() override { hooks.push_back("resetState"); }
    void parameterChanged(int, float) override {}
    void onNoteOn(int64_t) override { hooks.push_back("noteOn"); }
    void onNoteOff(int64_t) override { hooks.push_back("noteOff"); }
    void onReleaseVelocity(float) override { hooks.push_back("releaseVelocity"); }
    void onPitchBend() override { hooks.push_back("pitchBend"); }
    void onChannelPitchBend() override { hooks.push_back("channelPitchBend"); }
    void onSlide() override { hooks.push_back("slide"); }
    void onChannelPressure() override { hooks.push_back("channelPressure"); }
    void onLift() override { hooks.push_back("lift"); }
    void onModWheel() override { hooks.push_back("modWheel"); }
    void onController113() override { hooks.push_back("controller113"); }
    void onController114() override { hooks.push_back("controller114"); }
    void onNotesChanged() override { hooks.push_back("notesChanged"); }

    void send(uint8_t status, uint8_t data1, uint8_t data2 = 0)
    {
        const std::array<uint8_t, 3> message = {status, data1, data2};
        // Two-byte messages such as channel pressure leave data2 at 0, and both of
        // handleMidiEvent's other arguments are passed as 0.
        this->handleMidiEvent(message.data(), 0, 0);
    }

    std::vector<std::string> hooks;
};

using InstrumentKernel = HookRecorder<MidiKernel>;
using EffectKernel = HookRecorder<FilterDSPKernel>;

class MidiKernelTest : public testing::Test
{
protected:
    InstrumentKernel kernel;
};

TEST_F(MidiKernelTest, NoteOnWithVelocityZeroIsANoteOff)
{
    kernel.send(0x90, 60, 100);
    kernel.send(0x90, 60, 0);
    // A note-on with velocity 0 counts as a note-off, as MIDI allows, so the note leaves the list
    // and a notification becomes pending.
    EXPECT_TRUE(kernel.notes.held.empty());
    EXPECT_FALSE(kernel.notes.isKeyHeld(60));
    EXPECT_EQ(kernel.hooks.back(), "noteOff");
    EXPECT_TRUE(kernel.notifyPending);
}

TEST_F(MidiKernelTest, SustainKeepsReleasedNotesUntilLifted)
{
    // Controller 64 at 127 holds the sustain pedal on channel 0, while the note itself starts and
    // ends on channel 1.
    kernel.send(0xB0, 64, 127);
    kernel.send(0x91, 62, 90);
    kernel.send(0x81, 62, 40);
    ASSERT_EQ(kernel.notes.held.size(), 1u);
    EXPECT_TRUE(kernel.notes.held[0].released);
    EXPECT_TRUE(kernel.notes.isKeyHeld(62));
    // Release velocity is kept per channel as a fraction, here 40 / 127 ≈ 0.315 on channel 1.
    EXPECT_FLOAT_EQ(kernel.releaseVelocity[1], 40.0f / 127.0f);

    // Lifting the pedal drops the released note, yet lastNote and lastChannel still name it.
    kernel.send(0xB0, 64, 0);
    EXPECT_TRUE(kernel.notes.held.empty());
    EXPECT_FALSE(kernel.notes.isKeyHeld(62));
    EXPECT_EQ(kernel.notes.lastNote, 62);
    EXPECT_EQ(kernel.notes.lastChannel, 1);
}

TEST_F(MidiKernelTest, RepeatedKeyKeepsOnlyTheLaterNote)
{
    kernel.send(0x90, 64, 50);
    kernel.send(0x90, 64, 110);
    ASSERT_EQ(kernel.notes.held.size(), 1u);
    // The later velocity replaces the earlier one instead of adding a second entry for the same
    // key.
    EXPECT_EQ(kernel.notes.held[0].velocity, 110);
    EXPECT_EQ(kernel.notes.heldKeyCount(), 1u);
}

TEST_F(MidiKernelTest, NoteOnPublishesPitchAndArrivalOrder)
{
    kernel.send(0x90, 120, 100);
    kernel.send(0x90, 0, 100);
    // Key 0 maps to pitch -1 and key 120 to pitch 1, and order rises with each arrival.
    EXPECT_FLOAT_EQ(kernel.lastNotePitch, -1.0f);
    ASSERT_EQ(kernel.notes.held.size(), 2u);
    EXPECT_FLOAT_EQ(kernel.notes.held[0].pitch, 1.0f);
    EXPECT_LT(kernel.notes.held[0].order, kernel.notes.held[1].order);
}

TEST_F(MidiKernelTest, CountFunctionSeesTheNotesAlreadyHeld)
{
    // The function receives the count of notes held before the new one, so the second note sees 1
    // and gets 10. That value is stored both on the kernel and on the note.
    kernel.notes.countFunction = [](int64_t count) { return static_cast<float>(count) * 10.0f; };
    kernel.send(0x90, 60, 100);
    kernel.send(0x90, 61, 100);
    EXPECT_EQ(kernel.heldNotesValue, 10.0f);
    EXPECT_EQ(kernel.notes.held[1].value, 10.0f);
}

TEST_F(MidiKernelTest, PitchBendPerChannel)
{
    // Pitch bend is 14 bits, sent low byte first, so 0x00 0x40 is the centre 0x2000. On channel 2
    // the range spans ±48: 0x3FFF gives (16383 - 8192) / 8192 × 48 ≈ 47.99, which is why the
    // tolerance is 0.01.
    kernel.send(0xE2, 0x00, 0x40);
    EXPECT_FLOAT_EQ(kernel.channelBend[2], 0.0f);
    kernel.send(0xE2, 0x7F, 0x7F);
    EXPECT_NEAR(kernel.channelBend[2], 48.0f, 0.01f);
    kernel.send(0xE2, 0x00, 0x00);
    EXPECT_FLOAT_EQ(kernel.channelBend[2], -48.0f);

    // With the low byte held at 0x7F, the expected values on channel 0 follow the high byte: 0x00
    // gives -1, 0x40 gives 0 and 0x7F gives 1.
    const std::pair<uint8_t, float> mainChannel[] = {{0x00, -1.0f}, {0x40, 0.0f}, {0x7F, 1.0f}};
    for (const auto& [high, bend] : mainChannel)
    {
        kernel.send(0xE0, 0x7F, high);
        EXPECT_FLOAT_EQ(kernel.pitchBend, bend) << int{high};
    }
    EXPECT_FLOAT_EQ(kernel.channelBend[0], 0.0f) << "channel 1 bends the main pitch only";
}

TEST_F(MidiKernelTest, BipolarAndUnitControllers)
{
    // Controllers 113 and 114 map 64 to 0, with 64 steps below it and 63 above. So 32 gives -32 /
    // 64 = -0.5 and 127 gives 63 / 63 = 1, whether sent on channel 0 or channel 5.
    const std::pair<uint8_t, float> bipolarCases[] = {{0, -1.0f}, {32, -0.5f}, {64, 0.0f}, {127, 1.0f}};
    for (const auto& [value, expected] : bipolarCases)
    {
        kernel.send(0xB0, 113, value);
        kernel.send(0xB5, 114, value);
        EXPECT_FLOAT_EQ(kernel.controller113, expected);
        EXPECT_FLOAT_EQ(kernel.controller114, expected);
    }
    kernel.send(0xB0, 1, 127);
    EXPECT_FLOAT_EQ(kernel.modWheel, 1.0f);
    kernel.send(0xD3, 64);
    // Channel pressure is squared, so 64 on channel 3 gives (64 / 127)² ≈ 0.254.
    EXPECT_FLOAT_EQ(kernel.channelPressure[3], (64.0f / 127.0f) * (64.0f / 127.0f));
}

TEST_F(MidiKernelTest, RelativeSlideCountsFromTheNoteOn)
{
    kernel.relativeSlide = true;
    // This stale lastSlide is set before the note-on. After the note-on, slide starts from 0 and
    // lastSlide ends at 0.
    kernel.lastSlide[0] = 0.5f;
    kernel.send(0x90, 60, 100);
    EXPECT_EQ(kernel.slide[0], 0.0f);
    // In the relative form a full controller reads 1 and zero reads -1, whereas the absolute form
    // below reads 1 and 0.
    kernel.send(0xB0, 74, 127);
    EXPECT_FLOAT_EQ(kernel.slide[0], 1.0f);
    kernel.send(0xB0, 74, 0);
    EXPECT_FLOAT_EQ(kernel.slide[0], -1.0f);
    EXPECT_EQ(kernel.lastSlide[0], 0.0f);
}

TEST_F(MidiKernelTest, AbsoluteSlideFollowsTheController)
{
    kernel.send(0xB4, 74, 127);
    EXPECT_FLOAT_EQ(kernel.slide[4], 1.0f);
    kernel.send(0xB4, 74, 0);
    EXPECT_FLOAT_EQ(kernel.slide[4], 0.0f);
}

TEST_F(MidiKernelTest, LiftNeedsANoteOnItsChannel)
{
    // Controller 75 on a channel that has had no note-on leaves lift at 0.
    kernel.send(0xB2, 75, 127);
    EXPECT_EQ(kernel.lift[2], 0.0f);
    kernel.send(0x92, 60, 100);
    kernel.send(0xB2, 75, 127);
    EXPECT_FLOAT_EQ(kernel.lift[2], 1.0f);
}

TEST_F(MidiKernelTest, DataBytesFrom128AreIgnored)
{
    // Each of these messages carries one data byte of 128 or more, outside the 7-bit data range,
    // and none of them may change any state.
    kernel.send(0x90, 128, 100);
    kernel.send(0x90, 60, 200);
    kernel.send(0xB0, 1, 200);
    kernel.send(0xE2, 0x00, 0xFF);
    EXPECT_TRUE(kernel.notes.held.empty());
    EXPECT_EQ(kernel.modWheel, 0.0f);
    EXPECT_EQ(kernel.channelBend[2], 0.0f);
}

TEST_F(MidiKernelTest, VelocityCurveShapesNoteOns)
{
    kernel.velocityCurve = 0.5f;
    kernel.send(0x90, 60, 64);
    const float x = 64.0f / 127.0f;
    // With x = 64 / 127 ≈ 0.504 and a curve of 0.5, the numerator is about 0.252 and the
    // denominator 1.5 - x ≈ 0.996. That gives 127 × 0.2530 ≈ 32.1, which truncates to 32.
    const int expected = static_cast<int>(127.0f * (x - x * 0.5f) / (0.5f - 2.0f * 0.5f * x + 1.0f));
    EXPECT_EQ(kernel.notes.held[0].velocity, expected);

    // A curve whose denominator reaches zero at full velocity stays a valid velocity.
    kernel.velocityCurve = 1.0f;
    kernel.send(0x90, 61, 127);
    EXPECT_GE(kernel.notes.held[1].velocity, 1);
    EXPECT_LE(kernel.notes.held[1].velocity, 127);
}

TEST_F(MidiKernelTest, ProcessNotifiesOnceOnTheFirstBus)
{
    kernel.send(0x90, 60, 100);
    kernel.hooks.clear();
    // The arguments are frame count, offset and bus, as the clearing test below shows, and bus 1
    // must not notify.
    kernel.process(16, 0, 1);
    EXPECT_TRUE(kernel.hooks.empty()) << "other buses do not notify";
    kernel.process(16, 0, 0);
    // Bus 0 fires these four hooks in this order, and a second process with nothing new adds none.
    const std::vector<std::string> expected = {"notesChanged", "channelPitchBend", "channelPressure", "slide"};
    EXPECT_EQ(kernel.hooks, expected);
    kernel.process(16, 0, 0);
    EXPECT_EQ(kernel.hooks, expected);
}

TEST_F(MidiKernelTest, ProcessClearsOnlyItsPartOfTheOutputChannels)
{
    std::vector<float> left(32, 1.0f);
    std::vector<float> right(32, 1.0f);
    std::array<float*, 2> channels = {left.data(), right.data()};
    kernel.outputChannels = channels.data();
    // Eight frames from offset 4 clear samples 4 to 11 on both channels and leave every other
    // sample at 1.
    kernel.process(8, 4, 0);
    for (std::size_t i = 0; i < 32; ++i)
    {
        const float expected = i >= 4 && i < 12 ? 0.0f : 1.0f;
        ASSERT_EQ(left[i], expected) << i;
        ASSERT_EQ(right[i], expected) << i;
    }
}

TEST_F(MidiKernelTest, ResetForgetsNotesAndResetsState)
{
    kernel.send(0xB0, 64, 127);
    kernel.send(0x90, 60, 100);
    kernel.hooks.clear();
    // notifyPending is cleared first so the check shows that reset itself sets it again, and
    // resetState is the only hook that reset fires.
    kernel.notifyPending = false;
    kernel.reset();
    EXPECT_TRUE(kernel.notes.held.empty());
    EXPECT_FALSE(kernel.notes.sustain);
    EXPECT_TRUE(kernel.notifyPending);
    EXPECT_EQ(kernel.hooks, std::vector<std::string>{"resetState"});
}

TEST(FilterDSPKernel, IgnoresMidiAndReset)
{
    EffectKernel kernel;
    kernel.send(0x90, 60, 100);
    kernel.send(0xB0, 1, 127);
    kernel.send(0xE0, 0x00, 0x7F);
    // On the effect kernel, reset, prepare and process must fire no hook, not even resetState, and
    // must leave every checked value at its default.
    kernel.reset();
    kernel.prepare();
    kernel.process(16, 0, 0);
    EXPECT_TRUE(kernel.notes.held.empty());
    EXPECT_EQ(kernel.modWheel, 0.0f);
    EXPECT_EQ(kernel.pitchBend, 0.0f);
    EXPECT_FALSE(kernel.notifyPending);
    EXPECT_TRUE(kernel.hooks.empty());
}

TEST(NotesState, KeysOutsideTheMidiRangeAreIgnored)
{
    // The NotesState is built with null for both arguments. Keys outside 0 to 127 and a note-off
    // for 500 change nothing, and changed stays false.
    NotesState notes(nullptr, nullptr);
    notes.noteOn(128, 100, 0);
    notes.noteOn(-1, 100, 0);
    notes.noteOff(500);
    EXPECT_TRUE(notes.held.empty());
    EXPECT_FALSE(notes.changed);
}
} // namespace
