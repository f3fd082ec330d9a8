#include "EditorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/pads/FilterContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace editor_test;
namespace cp = ChorusParameter;

class ChorusEditorTest : public testing::Test
{
protected:
    // Waits for the processor's timer to send whatever the editor queued.
    void waitForQueuedChanges()
    {
        ASSERT_TRUE(pumpUntil([this] { return processor.pendingParameterChanges.isEmpty(); }));
    }

    ChorusProcessor processor;
    OpenEditor editor{processor};
};

TEST_F(ChorusEditorTest, LinkedRightDepthFollowsTheLeftWithOneGestureAndNoEcho)
{
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    waitForQueuedChanges();
    ParameterEvents left(ui_test::hostParameterAt(processor, cp::modulationDepthLeft));
    ParameterEvents right(ui_test::hostParameterAt(processor, cp::modulationDepthRight));

    ui_test::automate(processor, cp::modulationDepthLeft, 70.0f);
    ASSERT_TRUE(pumpUntil([&right] { return right.ends.load() == 1; }));
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), 70.0f, 1e-3f);
    EXPECT_EQ(right.begins.load(), 1);
    EXPECT_EQ(right.values.load(), 1);
    // The right depth's change came back and was not mirrored to the left.
    EXPECT_TRUE(processor.pendingParameterChanges.isEmpty());
    EXPECT_EQ(left.values.load(), 1);
    EXPECT_EQ(left.begins.load(), 0);
}

// A host looks at its parameters right after it closes the editor: what the link queued and no
// frame has sent yet is there already, without waiting for the processor's timer.
TEST(ChorusEditorClosing, SendsWhatTheLinkQueued)
{
    ChorusProcessor processor;
    auto editor = std::make_unique<OpenEditor>(processor);
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    ASSERT_TRUE(pumpUntil([&processor] { return processor.pendingParameterChanges.isEmpty(); }));
    ParameterEvents right(ui_test::hostParameterAt(processor, cp::modulationDepthRight));

    ui_test::automate(processor, cp::modulationDepthLeft, 70.0f);
    ASSERT_FALSE(processor.pendingParameterChanges.isEmpty());
    editor.reset();

    EXPECT_TRUE(processor.pendingParameterChanges.isEmpty());
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), 70.0f, 1e-3f);
    EXPECT_EQ(right.begins.load(), 1);
    EXPECT_EQ(right.ends.load(), 1);
}

// An echo that never comes (the value was equal already) must not swallow the next real change.
TEST_F(ChorusEditorTest, LinkNeverSticksWhenTheDepthsWereAlreadyEqual)
{
    ui_test::automate(processor, cp::equalDepths, 0.0f);
    ui_test::automate(processor, cp::modulationDepthLeft, 70.0f);
    ui_test::automate(processor, cp::modulationDepthRight, 70.0f);
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    EXPECT_TRUE(processor.pendingParameterChanges.isEmpty());

    ui_test::automate(processor, cp::modulationDepthLeft, 40.0f);
    waitForQueuedChanges();
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), 40.0f, 1e-3f);
    ui_test::automate(processor, cp::modulationDepthRight, 55.0f);
    waitForQueuedChanges();
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), 55.0f, 1e-3f);
}

// A host hands the right depth's changes back late: after the link has sent newer ones, and after
// the host's own lane has moved the left depth on. They are the link's own and never mirrored; a
// change of the right depth the link never sent still is.
TEST_F(ChorusEditorTest, LinkNeverMirrorsItsOwnChangesComingBackLate)
{
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    waitForQueuedChanges();
    ParameterEvents left(ui_test::hostParameterAt(processor, cp::modulationDepthLeft));
    const std::vector<float> lane{30.0f, 45.0f, 60.0f};
    for (const float step : lane)
    {
        ui_test::automate(processor, cp::modulationDepthLeft, step);
        tick(*editor);
        ASSERT_NEAR(processor.getParameterValue(cp::modulationDepthRight), step, 1e-3f);
    }

    for (const float late : lane)
    {
        ui_test::automate(processor, cp::modulationDepthRight, late);
        tick(*editor);
        EXPECT_TRUE(processor.pendingParameterChanges.isEmpty()) << "the link mirrored " << late;
        EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), lane.back(), 1e-3f);
    }
    EXPECT_EQ(left.begins.load(), 0);
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), lane.back(), 1e-3f);

    ui_test::automate(processor, cp::modulationDepthRight, 75.0f);
    tick(*editor);
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), 75.0f, 1e-3f);
    EXPECT_EQ(left.begins.load(), 1);
}

// The host moves the left depth (the link queues the right one), the editor ticks (what is queued
// is sent), and the host hands the right depth's changes back late, in the order sent or only the
// last of several. Each handed-back value answers what it was sent as: none is mirrored onto the
// left depth, and a later move of the right depth, which answers nothing, is followed.
TEST(ChorusEditorLateEchoes, AnswerWhatWasSentInOrder)
{
    enum class Step { moveLeft, tick, handBackRight };
    struct Case
    {
        const char* name;
        std::vector<std::pair<Step, float>> steps;
        float laterMove;
    };
    constexpr auto L = Step::moveLeft;
    constexpr auto T = Step::tick;
    constexpr auto R = Step::handBackRight;
    const std::vector<Case> cases{
        {"a turn of the lane: a, b, a again; a and b handed back before the second a is sent",
         {{L, 20.5f}, {T, 0}, {L, 20.0f}, {T, 0}, {L, 20.5f}, {R, 20.5f}, {T, 0}, {R, 20.0f}, {R, 20.5f}},
         64.0f},
        {"only the last of several handed back",
         {{L, 30.0f}, {T, 0}, {L, 40.0f}, {T, 0}, {L, 50.0f}, {R, 50.0f}, {T, 0}},
         30.0f},
        {"a value sent twice, every change handed back",
         {{L, 30.0f}, {T, 0}, {L, 40.0f}, {T, 0}, {L, 30.0f}, {R, 30.0f}, {T, 0}, {R, 40.0f}, {R, 30.0f}},
         40.0f},
    };
    for (const auto& [name, steps, laterMove] : cases)
    {
        SCOPED_TRACE(name);
        ChorusProcessor processor;
        OpenEditor editor(processor);
        ui_test::automate(processor, cp::equalDepths, 1.0f);
        ASSERT_TRUE(pumpUntil([&processor] { return processor.pendingParameterChanges.isEmpty(); }));
        ParameterEvents left(ui_test::hostParameterAt(processor, cp::modulationDepthLeft));
        float lastLeft = processor.getParameterValue(cp::modulationDepthLeft);
        for (const auto& [step, value] : steps)
        {
            if (step == Step::tick)
                tick(*editor);
            else
                ui_test::automate(processor, step == Step::moveLeft ? cp::modulationDepthLeft : cp::modulationDepthRight,
                                  value);
            if (step == Step::moveLeft)
                lastLeft = value;
        }
        tick(*editor);
        EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), lastLeft, 1e-3f);
        EXPECT_EQ(left.begins.load(), 0) << "a late echo was mirrored onto the left depth";

        ui_test::automate(processor, cp::modulationDepthRight, laterMove);
        tick(*editor);
        EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), laterMove, 1e-3f);
    }
}

// A host thread playing a lane of one depth in lockstep with the message thread: each time the
// plug-in sends the other depth a change, the host writes its next value while that change is
// still on its way to the plug-in's own listeners, as a host's audio thread may at any moment.
// Every wait ends on the other side's event; its bound only guards against a hang.
class LockstepLane : public juce::AudioProcessorParameter::Listener
{
public:
    LockstepLane(juce::RangedAudioParameter& playedDepth, juce::RangedAudioParameter& followingDepth,
                 std::vector<float> laneValues)
        : played(playedDepth), following(followingDepth), values(std::move(laneValues))
    {
        // Added after the parameter state's own listener, so called before it.
        following.addListener(this);
    }
    ~LockstepLane() override
    {
        finish();
        following.removeListener(this);
    }

    void play()
    {
        host = std::thread([this] {
            for (std::size_t step = 0; step < values.size(); ++step)
            {
                if (!waitFor([&] { return delivered >= static_cast<int>(step); }))
                    return;
                // As a host plays a lane: no gesture.
                played.setValueNotifyingHost(played.convertTo0to1(values[step]));
                const std::lock_guard lock(mutex);
                ++written;
                changed.notify_all();
            }
            if (!waitFor([&] { return delivered >= static_cast<int>(values.size()); }))
                return;
            const std::lock_guard lock(mutex);
            finished = true;
            changed.notify_all();
        });
    }

    // Message thread: false when the host has not written that many steps within the bound.
    bool waitUntilWritten(int steps)
    {
        return waitFor([&] { return written >= steps; });
    }

    void finish()
    {
        if (host.joinable())
            host.join();
    }

    // The plug-in sends the following depth a change: the host writes its next step before the
    // change goes on to the listeners added before this one.
    void parameterValueChanged(int, float) override
    {
        int seen = 0;
        {
            const std::lock_guard lock(mutex);
            seen = ++delivered;
            changed.notify_all();
        }
        waitFor([&] { return written > seen || finished; });
    }
    void parameterGestureChanged(int, bool) override {}

    bool timedOut() const { return hung.load(); }

private:
    template <typename Condition>
    bool waitFor(Condition condition)
    {
        std::unique_lock lock(mutex);
        if (changed.wait_for(lock, std::chrono::seconds(30), condition))
            return true;
        hung = true;
        return false;
    }

    juce::RangedAudioParameter& played;
    juce::RangedAudioParameter& following;
    const std::vector<float> values;
    std::mutex mutex;
    std::condition_variable changed;
    int written = 0;
    int delivered = 0;
    bool finished = false;
    std::atomic<bool> hung{false};
    std::thread host;
};

// A host plays the left depth's lane while the link is on: the right depth follows every step
// with one gesture of its own, and the plug-in never touches the lane it is playing, even when
// the echo of a right-depth change arrives after the lane has moved on.
TEST_F(ChorusEditorTest, LinkNeverWritesTheDepthAHostThreadAutomates)
{
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    waitForQueuedChanges();
    std::vector<float> lane;
    for (int step = 0; step < 200; ++step)
        lane.push_back(10.5f + static_cast<float>((step * 7) % 80));
    auto& left = ui_test::hostParameterAt(processor, cp::modulationDepthLeft);
    auto& right = ui_test::hostParameterAt(processor, cp::modulationDepthRight);
    ParameterEvents leftEvents(left);
    ParameterEvents rightEvents(right);
    const int steps = static_cast<int>(lane.size());
    {
        LockstepLane host(left, right, lane);
        host.play();
        for (int step = 1; step <= steps; ++step)
        {
            ASSERT_TRUE(host.waitUntilWritten(step)) << "the host thread stopped at step " << step;
            // The editor's frame sends the queued right depth.
            tick(*editor);
            ASSERT_EQ(rightEvents.values.load(), step);
        }
        host.finish();
        EXPECT_FALSE(host.timedOut());
    }
    // Whatever is still queued reaches the host now.
    tick(*editor);

    EXPECT_EQ(leftEvents.begins.load(), 0);
    EXPECT_EQ(leftEvents.values.load(), steps);
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), lane.back(), 1e-3f);
    EXPECT_EQ(rightEvents.begins.load(), steps);
    EXPECT_EQ(rightEvents.ends.load(), steps);
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), lane.back(), 1e-3f);
}

TEST_F(ChorusEditorTest, UnlinkedDepthsMoveIndependently)
{
    ui_test::automate(processor, cp::equalDepths, 0.0f);
    ui_test::automate(processor, cp::modulationDepthRight, 20.0f);
    ui_test::automate(processor, cp::modulationDepthLeft, 80.0f);
    EXPECT_TRUE(processor.pendingParameterChanges.isEmpty());
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), 20.0f, 1e-3f);
}

TEST_F(ChorusEditorTest, SwitchingTheLinkOnCopiesLeftToRight)
{
    ui_test::automate(processor, cp::equalDepths, 0.0f);
    ui_test::automate(processor, cp::modulationDepthLeft, 33.0f);
    ui_test::automate(processor, cp::modulationDepthRight, 90.0f);
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    waitForQueuedChanges();
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthRight), 33.0f, 1e-3f);
    EXPECT_NEAR(processor.getParameterValue(cp::modulationDepthLeft), 33.0f, 1e-3f);
}

TEST_F(ChorusEditorTest, FilterPadDrawsTheSelectedShape)
{
    auto* filter = dynamic_cast<FilterContainer*>(editor->containerAt(cp::inputFilterFrequency));
    ASSERT_NE(filter, nullptr);
    ui_test::automate(processor, cp::inputFilterType, 1.0f);
    EXPECT_EQ(filter->view->filterType.load(), 1);
    ui_test::automate(processor, cp::inputFilterType, 0.0f);
    EXPECT_EQ(filter->view->filterType.load(), 5);
}

TEST_F(ChorusEditorTest, EditorOpenedWhileLinkedShowsLinkedDepths)
{
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    OpenEditor another(processor);
    ASSERT_NE(another->oscilloscope, nullptr);
    EXPECT_TRUE(another->oscilloscope->curves->linkedDepths.load());
}

// What the open editor shows that differs from the parameters' current values: a control's
// value, the offset's dimming by the delay-line count, the filter pad's shape, the oscilloscope's
// picture.
std::vector<std::string> disagreements(ChorusEditor& editor, ChorusProcessor& processor)
{
    std::vector<std::string> found;
    const auto value = [&processor](int index) { return processor.getParameterValue(index); };
    const auto expectSame = [&found](const std::string& what, double shown, double expected) {
        if (std::abs(shown - expected) > 1e-5 * std::max(1.0, std::abs(expected)))
            found.push_back(what + " shows " + std::to_string(shown) + ", not " + std::to_string(expected));
    };
    for (const auto& [index, container] : editor.containers)
    {
        const auto name = "index " + std::to_string(index);
        if (auto* slider = dynamic_cast<SliderContainer*>(container))
            expectSame(name, slider->slider->getValue(), value(index));
        else if (auto* toggle = dynamic_cast<OnOffContainer*>(container))
            expectSame(name, toggle->button->getToggleState() ? 1.0 : 0.0, toggle->isOnAt(value(index)) ? 1.0 : 0.0);
        else if (auto* radio = dynamic_cast<RadioContainer*>(container))
            for (std::size_t button = 0; button < radio->buttons.size(); ++button)
                expectSame(name + " button " + std::to_string(button),
                           radio->buttons[button]->getToggleState() ? 1.0 : 0.0,
                           static_cast<float>(button) == std::round(value(index)) ? 1.0 : 0.0);
        else if (auto* pad = dynamic_cast<FilterContainer*>(container))
        {
            expectSame(name + " x", pad->view->x.load(), ui_test::hostParameterAt(processor, index).getValue());
            expectSame(name + " y", pad->view->y.load(),
                       ui_test::hostParameterAt(processor, cp::inputFilterResonance).getValue());
            // Low shelf for filter type 0, high pass otherwise.
            expectSame(name + " shape", pad->view->filterType.load(),
                       std::round(value(cp::inputFilterType)) != 0.0f ? 1.0 : 5.0);
        }
    }
    expectSame("offset dimmed", editor.containerAt(cp::delayLinesOffset)->dimmed ? 1.0 : 0.0,
               std::round(value(cp::delayLineCount)) == 1.0f ? 1.0 : 0.0);
    if (editor.oscilloscope == nullptr)
        found.emplace_back("no oscilloscope");
    else
    {
        const auto& curves = *editor.oscilloscope->curves;
        expectSame("oscilloscope lines", curves.lineCount.load(), std::trunc(value(cp::delayLineCount)));
        expectSame("oscilloscope feedback", curves.feedback.load(), value(cp::feedback));
        expectSame("oscilloscope left depth", curves.depthLeft.load(), value(cp::modulationDepthLeft) / 100.0f);
        expectSame("oscilloscope link", curves.linkedDepths.load() ? 1.0 : 0.0,
                   std::round(value(cp::equalDepths)) != 0.0f ? 1.0 : 0.0);
    }
    return found;
}

// Automation from another thread while editors come and go: nothing may meet a half-built or
// half-destroyed editor (run under the thread and address sanitizers). Afterwards the parameters
// hold the values last automated and the open editor shows them.
TEST(EditorThreadsTest, OpenAndCloseWhileAnotherThreadAutomates)
{
    ChorusProcessor processor;
    std::vector<juce::RangedAudioParameter*> hostParameters;
    for (int i = 0; i < cp::oscilloscope; ++i)
        hostParameters.push_back(&ui_test::hostParameterAt(processor, i));
    std::atomic<bool> running{true};
    std::atomic<int> rounds{0};
    std::thread automation([&] {
        float position = 0.0f;
        while (running.load())
        {
            for (auto* parameter : hostParameters)
                parameter->setValueNotifyingHost(position);
            position = position > 0.9f ? 0.0f : position + 0.037f;
            rounds.fetch_add(1);
        }
    });
    for (int i = 0; i < 50; ++i)
    {
        const int seen = rounds.load();
        OpenEditor editor(processor);
        // The automation reaches this editor at least once while it is open.
        test_support::pumpUntilDone([&] { return rounds.load() > seen + 1; });
        tick(*editor);
    }
    OpenEditor last(processor);
    const int seen = rounds.load();
    test_support::pumpUntilDone([&] { return rounds.load() > seen + 1; });
    running = false;
    automation.join();
    EXPECT_GT(rounds.load(), 50);

    // What the link queued during the storm goes out first; then one more round from another
    // thread, whose values the parameters must end at and the open editor must show.
    ASSERT_TRUE(pumpUntil([&] {
        tick(*last);
        return processor.pendingParameterChanges.isEmpty();
    }));
    const float position = 0.1f;
    std::thread([&] {
        for (auto* parameter : hostParameters)
            parameter->setValueNotifyingHost(position);
    }).join();
    const auto differingValues = [&] {
        std::vector<std::string> found;
        for (auto* parameter : hostParameters)
        {
            const float held = parameter->convertFrom0to1(parameter->getValue());
            const float sent = parameter->convertFrom0to1(position);
            if (std::abs(held - sent) > 1e-4f * parameter->getNormalisableRange().getRange().getLength())
                found.push_back(parameter->paramID.toStdString() + " holds " + std::to_string(held) + ", not " +
                                std::to_string(sent));
        }
        return found;
    };
    // The editor's queued changes (the linked depth) and the controls' updates arrive on the
    // message thread.
    std::vector<std::string> differences;
    const bool agree = pumpUntil([&] {
        tick(*last);
        differences = disagreements(*last, processor);
        const auto values = differingValues();
        differences.insert(differences.end(), values.begin(), values.end());
        return differences.empty();
    });
    EXPECT_TRUE(agree) << ::testing::PrintToString(differences);
}
} // namespace
