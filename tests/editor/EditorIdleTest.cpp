#include "EditorTestSupport.h"
#include "ui/PaintCounter.h"

#include <gtest/gtest.h>

namespace
{
using namespace editor_test;

// An open editor nobody touches: the ticks find nothing changed and ask for no paint, except the
// modulation picture where its pixels move.
class EditorIdleTest : public testing::Test
{
protected:
    EditorIdleTest() : curves(*editor->oscilloscope->curves)
    {
        curves.paused = true;
        // Whatever opening the window asked for is painted first.
        for (int i = 0; i < 3; ++i)
            tick(*editor);
        EXPECT_TRUE(flushPostedMessages());
    }

    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            tick(*editor);
    }

    ChorusProcessor processor;
    OpenEditor editor{processor};
    MultiCurvesComponent& curves;
};

TEST_F(EditorIdleTest, PausedPictureAndNoChangesAskForNoPaint)
{
    ui_test::PaintCounter window(*editor);
    ticks(30);
    // A paint asked for by a posted message would come now.
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(window.paintsSinceLastCall(), 0);
}

TEST_F(EditorIdleTest, MovingPictureRepaintsOnlyItselfOncePerFrame)
{
    // The picture's counter first: installing it asks for a paint the window's would count.
    ui_test::PaintCounter picture(curves);
    ui_test::PaintCounter window(*editor);
    for (int i = 0; i < 10; ++i)
    {
        curves.elapsedMs += 40.0f;
        tick(*editor);
    }
    EXPECT_EQ(picture.paintsSinceLastCall(), 10);
    EXPECT_EQ(window.paintsSinceLastCall(), 10);
}

TEST_F(EditorIdleTest, PictureThatCannotMoveRepaintsNothingAsTimePasses)
{
    curves.rate = 0.0f;
    curves.paused = false;
    ui_test::PaintCounter window(*editor);
    for (int i = 0; i < 10; ++i)
    {
        curves.elapsedMs += 40.0f;
        tick(*editor);
    }
    ASSERT_TRUE(flushPostedMessages());
    EXPECT_EQ(window.paintsSinceLastCall(), 0);

    // A changed shape is a changed picture.
    curves.feedback = 0.9f;
    tick(*editor);
    EXPECT_EQ(window.paintsSinceLastCall(), 1);
}

// The editor's frames send the processor's queued changes; its timer only backs them up, and
// takes its full pace again when the last editor closes.
TEST(EditorFramesTest, ProcessorTimerKeepsABackupPaceWhileEditorsTick)
{
    ChorusProcessor processor;
    EXPECT_EQ(processor.getTimerInterval(), PluginProcessor::pendingChangesIntervalMs);
    auto first = std::make_unique<OpenEditor>(processor);
    auto second = std::make_unique<OpenEditor>(processor);
    EXPECT_EQ(processor.getTimerInterval(), PluginProcessor::pendingChangesBackupIntervalMs);
    first.reset();
    EXPECT_EQ(processor.getTimerInterval(), PluginProcessor::pendingChangesBackupIntervalMs);
    second.reset();
    EXPECT_EQ(processor.getTimerInterval(), PluginProcessor::pendingChangesIntervalMs);
}
} // namespace
