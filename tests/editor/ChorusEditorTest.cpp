#include "EditorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/pads/FilterContainer.h"

#include <gtest/gtest.h>

#include <atomic>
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

// Automation from another thread while editors come and go: nothing may meet a half-built or
// half-destroyed editor (run under the thread and address sanitizers).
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
    running = false;
    automation.join();
    EXPECT_GT(rounds.load(), 50);
}
} // namespace
