/*
 * Tests the conversion between hertz and note numbers, where 440 Hz is note 69 and one note is one
 * semitone. For example, 20 Hz is 69 + 12 * log2(20 / 440), about 15.486. Frequencies of zero or
 * below map to note -1500, which converts back to 0 Hz. Notes above 1499 give the same frequency
 * as 1499, so the result stays finite.
 */
#include "engine/kernel/PitchConversions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
TEST(PitchConversions, HertzToNote)
{
    struct NoteCase
    {
        float hertz;
        float note;
        float tolerance;
    };
    // Zero and negative frequencies have no logarithm and give -1500 exactly.
    const NoteCase cases[] = {{440.0f, 69.0f, 1e-3f},  {20.0f, 15.486f, 1e-3f}, {20000.0f, 135.076f, 1e-3f},
                              {8.175799f, 0.0f, 1e-4f}, {0.0f, -1500.0f, 0.0f},   {-5.0f, -1500.0f, 0.0f}};
    for (const NoteCase& c : cases)
        EXPECT_NEAR(hzToNote(c.hertz), c.note, c.tolerance) << c.hertz << " Hz";
}

TEST(PitchConversions, NoteToFrequency)
{
    EXPECT_NEAR(noteToFrequency(69.0f), 440.0f, 1e-2f);
    EXPECT_NEAR(noteToFrequency(0.0f), 8.175799f, 1e-5f);
    EXPECT_EQ(noteToFrequency(-1500.0f), 0.0f);
    EXPECT_EQ(noteToFrequency(-3000.0f), 0.0f);
    EXPECT_EQ(noteToFrequency(2000.0f), noteToFrequency(1499.0f));
    EXPECT_TRUE(std::isfinite(noteToFrequency(1499.0f)));
}

TEST(PitchConversions, RoundTripAcrossTheAudibleRange)
{
    // Allows a relative error of 1e-5 of the frequency.
    for (const float hertz : {20.0f, 55.0f, 400.0f, 1000.0f, 12345.0f, 20000.0f})
        EXPECT_NEAR(noteToFrequency(hzToNote(hertz)), hertz, hertz * 1e-5f);
    // The -1500 note from 0 Hz converts back to exactly 0.
    EXPECT_EQ(noteToFrequency(hzToNote(0.0f)), 0.0f) << "0 Hz survives the round trip";
}
} // namespace
