/*
 * Checks that ParameterValueSanitiser rewrites each host parameter's value in a saved state tree:
 * numbers inside the range stay as given, out-of-range numbers and infinities clamp to the nearer
 * end, and anything that does not parse wholly as a finite number falls back to the default, 15
 * for DelayTime. Entries naming no host parameter, or no id at all, are left as they are.
 */
#include "ProcessorTestSupport.h"

#include "processor/ParameterValueSanitiser.h"

#include <gtest/gtest.h>

namespace
{
using namespace processor_test;

struct SanitiseCase
{
    const char* id;
    juce::var value;
    juce::var expected;
};

TEST(ParameterValueSanitiserTest, KeepsNumbersInRangeClampsTheRestAndDefaultsWhatIsNoNumber)
{
    ChorusProcessor processor;
    const SanitiseCase cases[] = {
        {"DelayTime", "7.5", "7.5"},
        {"DelayTime", 12.25, 12.25},
        {"DelayTime", "1e30", 30.0},
        {"DelayTime", "-inf", 1.0},
        {"DelayTime", "inf", 30.0},
        {"InputGain", -99, -30.0},
        {"DelayLineCount", "9", 4.0},
        {"EqualDepths", true, true},
        {"EqualDepths", "2", 1.0},
        {"DelayTime", "nan", 15.0},
        {"DelayTime", "abc", 15.0},
        {"DelayTime", "7.5ms", 15.0},
        {"DelayTime", "", 15.0},
        {"DelayTime", juce::var(juce::Array<juce::var>{1, 2}), 15.0},
    };
    for (const auto& testCase : cases)
    {
        juce::ValueTree state("Parameters");
        juce::ValueTree entry("PARAM");
        entry.setProperty("id", testCase.id, nullptr);
        entry.setProperty("value", testCase.value, nullptr);
        state.appendChild(entry, nullptr);

        // The appended child shares its data with entry, as JUCE ValueTrees do, so the rewrite is
        // visible through entry.
        ParameterValueSanitiser::sanitise(state, processor.parameters);

        const auto description = juce::String(testCase.id) + " = " + testCase.value.toString();
        // Either check passes: the same type where a string such as "7.5" must survive unchanged,
        // or loose equality where a clamp may leave a number of another type.
        EXPECT_TRUE(entry.getProperty("value").equalsWithSameType(testCase.expected) ||
                    entry.getProperty("value") == testCase.expected)
            << description << " became " << entry.getProperty("value").toString();
    }
}

TEST(ParameterValueSanitiserTest, EntriesOfNoHostParameterAreLeftAlone)
{
    ChorusProcessor processor;
    juce::ValueTree state("Parameters");
    juce::ValueTree unknown("PARAM");
    unknown.setProperty("id", "Oscilloscope", nullptr).setProperty("value", "nan", nullptr);
    juce::ValueTree noId("PARAM");
    noId.setProperty("value", "abc", nullptr);
    state.appendChild(unknown, nullptr);
    state.appendChild(noId, nullptr);

    ParameterValueSanitiser::sanitise(state, processor.parameters);
    EXPECT_EQ(unknown.getProperty("value").toString(), "nan");
    EXPECT_EQ(noId.getProperty("value").toString(), "abc");
}
} // namespace
