#include "EditorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/pads/FilterContainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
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
