/*
 * Tests the kernel's generic parameter handling through RecordingKernel, first with a
 * purpose-built list that has one entry of each kind (stepped, pitch-ramped, linear, scaled, list
 * selector, UI, sync, plain) and one index left empty, then with ChorusParameterList for
 * randomising, defaults and allocation. A setParameter call takes one of two paths: stepped
 * parameters store a held value and are recorded in kernel.changes, while ramped ones change
 * nothing there and show up only in the buffers that renderRamps fills. Each fixture binds its
 * list in the kernel's constructor and sizes the buffer table before any render.
 */
#include "ParameterTestSupport.h"
#include "engine/kernel/PitchConversions.h"
#include "engine/parameters/ChorusParameterList.h"
#include "engine/parameters/ParameterUnits.h"
#include "engine/parameters/SyncRateParameter.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace
{
namespace Index
{
constexpr int steps = 0;           // 1..4, stepped integer
constexpr int frequency = 1;       // 20..20000 Hz, ramps in pitch
constexpr int linearFrequency = 2; // 20..20000 Hz, ramps in hertz
constexpr int scaled = 3;          // 0..100 %, engine sees 0..1
constexpr int selector = 4;        // positions 0..5 of six values
constexpr int shortList = 5;       // positions 0..5 of only three values
constexpr int display = 6;         // editor only, two live values
// No entry is ever added at this index.
constexpr int empty = 7;
constexpr int steppedScaled = 8; // 0..100, stepped, engine sees 0..1
constexpr int sync = 9;          // stepped note lengths
constexpr int plain = 10;        // 0..1
// Both the size of the list and the buffer table, and one past the last valid index, which a later
// test sends as a request naming no parameter.
constexpr int count = 11;
} // namespace Index

ParameterRangeTemplate listTemplate(std::vector<float> values)
{
    ParameterRangeTemplate range;
    range.minimum = 0.0f;
    range.maximum = 5.0f;
    range.values = std::move(values);
    return range;
}

class KernelTestList : public TestParameterList
{
public:
    KernelTestList() : TestParameterList(Index::count)
    {
        addParameter(Index::steps, "Steps", rangeTemplate(28), 4.0f);
        addParameter(Index::frequency, "Frequency", rangeTemplate(21), 400.0f);
        addParameter(Index::linearFrequency, "LinearFrequency", rangeTemplate(18), 400.0f);
        addParameter(Index::scaled, "Scaled", rangeTemplate(9), 50.0f);
        addParameter(Index::selector, "Selector", listTemplate({10, 20, 30, 40, 50, 60}), 0.0f);
        addParameter(Index::shortList, "ShortList", listTemplate({1, 2, 3}), 0.0f);
        addUIEntry(Index::display, "Display", 2);
        ParameterRangeTemplate steppedScaled = rangeTemplate(7);
        steppedScaled.scale = 0.01f;
        addParameter(Index::steppedScaled, "SteppedScaled", steppedScaled, 0.0f);
        // Three note lengths, so position 2 stands for 3/16.
        addParameter(std::make_unique<SyncRateParameter>(Index::sync, "Sync", rangeTemplate(27), 0.0f,
                                                         std::vector<SyncRate>{{1, 4}, {1, 8}, {3, 16}}));
        addParameter(Index::plain, "Plain", rangeTemplate(2), 0.0f);
    }
};

class DSPKernelTest : public testing::Test
{
protected:
    // kernel owns the list and list refers to it through getParameterList, which works only
    // because kernel is declared, and so built, before list.
    DSPKernelTest() : kernel(std::make_unique<KernelTestList>()), list(*kernel.getParameterList())
    {
        // Every index needs a buffer before renderRamps writes to it.
        buffers.ensureEntries(Index::count);
    }

    // The engine value of a ramped parameter at the start of the next sub-block.
    float renderedValue(int index, uint64_t numSamples = 4)
    {
        list.renderRamps(numSamples, buffers);
        return buffers.getBuffer(static_cast<uint64_t>(index))[0];
    }

    // The value a stepped parameter holds after setParameter.
    float heldValue(int index) { return list.parameterAt(index)->valueHolder.fixedValue(); }

    RecordingKernel kernel;
    ParameterList& list;
    ParameterBufferList buffers;
};

// Out-of-range stepped values are clamped in the held value, yet the change is recorded with the
// value as sent: steps 7 holds 4 but reports 7, and steppedScaled 150 is clamped to 100 and scaled
// by 0.01 to 1.
TEST_F(DSPKernelTest, SteppedValueIsClampedButReportedAsReceived)
{
    struct SteppedCase
    {
        int index;
        float value;
        float held;
    };
    const SteppedCase cases[] = {{Index::steps, 7.0f, 4.0f},
                                 {Index::steps, -2.0f, 1.0f},
                                 {Index::steps, 2.0f, 2.0f},
                                 {Index::steppedScaled, 150.0f, 1.0f},
                                 {Index::steppedScaled, 25.0f, 0.25f}};
    for (const SteppedCase& c : cases)
    {
        // Cleared for each case, so each setParameter must record exactly one change.
        kernel.changes.clear();
        kernel.setParameter(c.index, c.value, 0);
        EXPECT_FLOAT_EQ(heldValue(c.index), c.held) << c.value;
        ASSERT_EQ(kernel.changes.size(), 1u);
        EXPECT_EQ(kernel.changes[0], std::make_pair(c.index, c.value));
    }
}

TEST_F(DSPKernelTest, SyncRateReportsTheNoteLengthOfItsPosition)
{
    // Position 2 is reported as its note length, 3/16 = 0.1875, not as 2.
    kernel.setParameter(Index::sync, 2.0f, 0);
    ASSERT_EQ(kernel.changes.size(), 1u);
    EXPECT_FLOAT_EQ(kernel.changes[0].second, 3.0f / 16.0f);
}

TEST_F(DSPKernelTest, RampedValuesReachTheEngineConverted)
{
    struct RampedCase
    {
        int index;
        float value;
        float engineValue;
    };
    // Worked selector cases: -0.4 clamps to 0, giving 10; 9.7 clamps to 5, giving 60; 2.5 rounds
    // up to 3, giving 40; 2.4 rounds to 2, giving 30.
    const RampedCase cases[] = {
        // Hertz parameters ramp in pitch and are clamped there.
        {Index::frequency, 10.0f, hzToNote(20.0f)},
        {Index::frequency, 440.0f, hzToNote(440.0f)},
        {Index::frequency, 30000.0f, hzToNote(20000.0f)},
        // ... unless they ramp linearly in hertz.
        {Index::linearFrequency, 10.0f, 20.0f},
        {Index::linearFrequency, 440.0f, 440.0f},
        {Index::scaled, 50.0f, 0.5f},
        {Index::scaled, 150.0f, 1.0f},
        {Index::scaled, -5.0f, 0.0f},
        // List selectors hand over the list element; positions round halves away from zero.
        {Index::selector, -0.4f, 10.0f},
        {Index::selector, 9.7f, 60.0f},
        {Index::selector, 2.5f, 40.0f},
        {Index::selector, 2.4f, 30.0f},
        {Index::plain, 0.3f, 0.3f},
    };
    for (const RampedCase& c : cases)
    {
        kernel.setParameter(c.index, c.value, 0);
        EXPECT_FLOAT_EQ(renderedValue(c.index), c.engineValue) << "index " << c.index << " value " << c.value;
    }
    EXPECT_TRUE(kernel.changes.empty()) << "ramped parameters never reach parameterChanged";
}

TEST_F(DSPKernelTest, ListSelectorRemembersTheClampedRequest)
{
    Parameter& selector = *list.parameterAt(Index::selector);
    // The clamped position is kept unrounded: 2.5 stays 2.5 though the engine received element 3,
    // which is 40.
    const std::pair<float, float> cases[] = {{-0.4f, 0.0f}, {9.7f, 5.0f}, {2.5f, 2.5f}};
    for (const auto& [requested, remembered] : cases)
    {
        kernel.setParameter(Index::selector, requested, 0);
        EXPECT_EQ(selector.selectedIndex.load(), remembered) << requested;
    }
}

TEST_F(DSPKernelTest, ListShorterThanItsRangeIgnoresMissingPositions)
{
    // Position 1 is the second element, 2; position 4 lies inside 0..5 but past the three
    // elements, so it must neither throw nor move the value.
    kernel.setParameter(Index::shortList, 1.0f, 0);
    EXPECT_EQ(renderedValue(Index::shortList), 2.0f);
    EXPECT_NO_THROW(kernel.setParameter(Index::shortList, 4.0f, 0));
    EXPECT_EQ(renderedValue(Index::shortList), 2.0f);
}

// The first request asks for 10 samples but the kernel length is 100, so the ramp from 0 to 1
// spans 100 samples and sample 9 holds 9/100 = 0.09.
TEST_F(DSPKernelTest, RampLastsTheLongerOfRequestAndKernelLength)
{
    kernel.rampLength = 100;
    kernel.setParameter(Index::plain, 1.0f, 10);
    list.renderRamps(10, buffers);
    EXPECT_NEAR(buffers.getBuffer(Index::plain)[9], 0.09f, 1e-6f);

    kernel.setParameter(Index::plain, 0.0f, 0);
    // Rendering 100 samples lets the ramp back to 0 finish before the next request.
    renderedValue(Index::plain, 100);
    // Here the request, 200, is the longer, so sample 99 holds 99/200 = 0.495.
    kernel.setParameter(Index::plain, 1.0f, 200);
    list.renderRamps(100, buffers);
    EXPECT_NEAR(buffers.getBuffer(Index::plain)[99], 0.495f, 1e-6f);
}

TEST_F(DSPKernelTest, RequestsThatNameNoParameterAreIgnored)
{
    // A negative index, the UI entry, the empty index, one past the end and a far index must all
    // be ignored without throwing or recording a change.
    for (const int index : {-1, Index::display, Index::empty, Index::count, 1000})
        EXPECT_NO_THROW(kernel.setParameter(index, 1.0f, 0)) << index;
    EXPECT_TRUE(kernel.changes.empty());
}

TEST_F(DSPKernelTest, NaNValuesAreIgnored)
{
    kernel.setParameter(Index::plain, 0.25f, 0);
    kernel.setParameter(Index::steps, 3.0f, 0);
    kernel.changes.clear();

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN leaves the ramp target at 0.25 and the held step at 3, and records nothing.
    kernel.setParameter(Index::plain, nan, 0);
    kernel.setParameter(Index::steps, nan, 0);
    EXPECT_EQ(renderedValue(Index::plain), 0.25f);
    EXPECT_EQ(heldValue(Index::steps), 3.0f);
    EXPECT_TRUE(kernel.changes.empty());
}

// Binding happened in the fixture constructor: every index gets its own activity cell starting at
// 0, and only the display entry gets live values, two of them, both 0.
TEST_F(DSPKernelTest, BindingAllocatesLiveValuesAndActivityCells)
{
    EXPECT_TRUE(kernel.listBound);
    ASSERT_EQ(kernel.liveValues.size(), static_cast<std::size_t>(Index::count));
    ASSERT_EQ(kernel.activityFlags.size(), static_cast<std::size_t>(Index::count));
    std::set<uint8_t*> cells;
    for (int i = 0; i < Index::count; ++i)
    {
        const auto slot = static_cast<std::size_t>(i);
        ASSERT_NE(kernel.activityFlags[slot], nullptr);
        EXPECT_EQ(*kernel.activityFlags[slot], 0);
        cells.insert(kernel.activityFlags[slot]);
        if (i != Index::display)
        {
            EXPECT_EQ(kernel.liveValues[slot], nullptr) << i;
        }
    }
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(Index::count)) << "every entry has its own cell";
    ASSERT_NE(kernel.liveValues[Index::display], nullptr);
    EXPECT_EQ(kernel.liveValues[Index::display][0], 0.0f);
    EXPECT_EQ(kernel.liveValues[Index::display][1], 0.0f);
}

TEST_F(DSPKernelTest, OnlyTheFirstListIsBound)
{
    // A second bind leaves both the list pointer and the size of the live value table as they
    // were.
    kernel.bindParameterList(std::make_unique<ChorusParameterList>());
    EXPECT_EQ(kernel.getParameterList(), &list);
    EXPECT_EQ(kernel.liveValues.size(), static_cast<std::size_t>(Index::count));
}

// Two process calls after one randomise reset once, so the pending reset is used up; setting
// resetPending directly triggers one more.
TEST_F(DSPKernelTest, ProcessResetsOnceAfterRandomise)
{
    kernel.randomise();
    kernel.process(64, 0, 0);
    kernel.process(64, 0, 0);
    EXPECT_EQ(kernel.resetCount, 1);

    kernel.resetPending = true; // a preset load
    kernel.process(64, 0, 0);
    EXPECT_EQ(kernel.resetCount, 2);
}

// A kernel whose links name parameters through a prefix.
class PrefixingKernel : public RecordingKernel
{
public:
    using RecordingKernel::RecordingKernel;
    // Makes the protected bindParameterList reachable from the test.
    void bind(std::unique_ptr<ParameterList> list) { bindParameterList(std::move(list)); }
    // The prefix makes a link named Level resolve to the entry OscLevel.
    std::string mapParameterId(const std::string& id) override { return "Osc" + id; }
};

TEST(DSPKernelLinks, BindingResolvesLinksThroughTheMappedIdentifier)
{
    // Held by a shared pointer so the test can read the links after binding; Missing maps to
    // OscMissing, which is not in the list, so it must stay null.
    auto links = std::make_shared<ParameterLinks>(ParameterLinks{{"Level", nullptr, ""}, {"Missing", nullptr, ""}});
    auto list = std::make_unique<TestParameterList>(2);
    ParameterRangeTemplate linked = rangeTemplate(2);
    linked.links = links;
    list->addParameter(0, "Linked", linked, 0.0f);
    Parameter& target = list->addParameter(1, "OscLevel", rangeTemplate(2), 0.0f);

    // Built without a list, so the list given to bind is the one whose links are resolved.
    PrefixingKernel kernel(nullptr);
    kernel.bind(std::move(list));
    EXPECT_EQ((*links)[0].parameter, &target);
    EXPECT_EQ((*links)[1].parameter, nullptr);
}

class ChorusKernelTest : public testing::Test
{
protected:
    // Same member order rule as in DSPKernelTest: kernel must be built before list refers into it.
    ChorusKernelTest() : kernel(std::make_unique<ChorusParameterList>()), list(*kernel.getParameterList())
    {
        buffers.ensureEntries(ChorusParameter::count);
    }

    RecordingKernel kernel;
    ParameterList& list;
    ParameterBufferList buffers;
};

TEST_F(ChorusKernelTest, RandomiseSkipsExclusionsAndStaysInRange)
{
    // A fixed seed makes the 200 runs repeat identically.
    kernel.seedRandom(1234);
    std::set<float> offOnValues;
    for (int run = 0; run < 200; ++run)
    {
        const auto values = kernel.randomise();
        // One value per host parameter minus the single exclusion, InputGain.
        ASSERT_EQ(values.size(), list.orderedParameters().size() - 1);
        for (const auto& [parameter, value] : values)
        {
            ASSERT_NE(parameter->index, ChorusParameter::inputGain);
            EXPECT_GE(value, parameter->minimum) << parameter->id;
            EXPECT_LE(value, parameter->maximum) << parameter->id;
            if (parameter->unit == ParameterUnit::offOn)
            {
                ASSERT_TRUE(value == 0.0f || value == 1.0f) << parameter->id << " " << value;
                offOnValues.insert(value);
            }
            if (parameter->unit == ParameterUnit::integer)
            {
                EXPECT_EQ(value, std::round(value)) << parameter->id;
            }
        }
    }
    // Over the 200 runs both off and on must occur for some offOn parameter.
    EXPECT_EQ(offOnValues.size(), 2u) << "both states occur";
}

TEST_F(ChorusKernelTest, RandomiseDrawsThroughTheRangeConversion)
{
    // ModulationRate is cubic: half of the draws lie below the value at position 0.5.
    kernel.seedRandom(99);
    int below = 0;
    const int runs = 2000;
    for (int run = 0; run < runs; ++run)
        for (const auto& [parameter, value] : kernel.randomise())
            if (parameter->index == ChorusParameter::modulationRate && value < 1.271875f)
                ++below;
    EXPECT_NEAR(static_cast<double>(below) / runs, 0.5, 0.05);
}

class OverridingKernel : public RecordingKernel
{
public:
    using RecordingKernel::RecordingKernel;

    // Records how many choices were made before this call and forces equalDepths off, whatever was
    // proposed.
    float randomiseValue(const std::map<int, float>& chosenSoFar, int parameterIndex, float proposed) override
    {
        seenCounts.push_back(chosenSoFar.size());
        return parameterIndex == ChorusParameter::equalDepths ? 0.0f : proposed;
    }

    std::vector<std::size_t> seenCounts;
};

TEST(DSPKernelRandomise, ProductSeesEarlierChoicesAndHasTheLastWord)
{
    OverridingKernel kernel(std::make_unique<ChorusParameterList>());
    for (int run = 0; run < 20; ++run)
    {
        kernel.seenCounts.clear();
        for (const auto& [parameter, value] : kernel.randomise())
        {
            if (parameter->index == ChorusParameter::equalDepths)
            {
                EXPECT_EQ(value, 0.0f);
            }
        }
        // Thirteen calls, the i-th seeing i earlier choices, so values are chosen one at a time in
        // order, and the override's result is what randomise returns.
        ASSERT_EQ(kernel.seenCounts.size(), 13u);
        for (std::size_t i = 0; i < kernel.seenCounts.size(); ++i)
            EXPECT_EQ(kernel.seenCounts[i], i);
    }
}

TEST_F(ChorusKernelTest, DefaultsStandAtTheirValuesAtOnce)
{
    kernel.rampLength = 500; // even with a ramp length, defaults must not glide
    // Ramped defaults must stand at once despite the 500-sample ramp: DryWet is 50 from sample 0
    // and DelayTime is 15 still at sample 63, with the filter frequency in its pitch form.
    kernel.applyDefaultValues();
    list.renderRamps(64, buffers);

    EXPECT_EQ(buffers.getBuffer(ChorusParameter::dryWet)[0], 50.0f);
    EXPECT_EQ(buffers.getBuffer(ChorusParameter::delayTime)[63], 15.0f);
    EXPECT_FLOAT_EQ(buffers.getBuffer(ChorusParameter::inputFilterFrequency)[0], hzToNote(400.0f));
    // The three stepped parameters are reported, in host order; ramped ones are not.
    const std::vector<std::pair<int, float>> steppedChanges = {
        {ChorusParameter::inputFilterType, 0.0f}, {ChorusParameter::delayLineCount, 4.0f},
        {ChorusParameter::equalDepths, 1.0f}};
    EXPECT_EQ(kernel.changes, steppedChanges);
    EXPECT_TRUE(kernel.defaultsApplied);

    // A second call must add no changes.
    kernel.applyDefaultValues();
    EXPECT_EQ(kernel.changes.size(), 3u) << "defaults are pushed once";
}

TEST_F(ChorusKernelTest, SetParameterAndRenderRampsAllocateNothing)
{
    // Reserved ahead so recording changes does not allocate inside the counted loop.
    kernel.changes.reserve(10000);
    kernel.rampLength = 881;
    // One render before the counter starts, so only the loop below is counted.
    list.renderRamps(512, buffers);

    AllocationCounter counter;
    for (int block = 0; block < 20; ++block)
    {
        for (const Parameter* parameter : list.orderedParameters())
            kernel.setParameter(parameter->index, parameter->minimum + static_cast<float>(block % 3), 881);
        // Alternating block sizes of 512 and 4096 samples must allocate nothing either.
        list.renderRamps(block % 2 == 0 ? 512 : 4096, buffers);
        kernel.process(512, 0, 0);
    }
    EXPECT_EQ(counter.count(), 0u);
}
} // namespace
