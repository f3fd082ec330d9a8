#include "EditorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/Screenshots.h"

#include <gtest/gtest.h>

namespace
{
using namespace editor_test;

struct EditorPicture
{
    const char* name;
    int width;
    int height;
    // 0: the controls, 1: the preset browser open, 2: the control editor open on the depths.
    int shown;
};

class EditorScreenshotTest : public testing::TestWithParam<EditorPicture>
{
};

TEST_P(EditorScreenshotTest, WholeEditorIsWrittenToTheGallery)
{
    const auto& picture = GetParam();
    ChorusProcessor processor;
    processor.editorSizeKnown = true;
    processor.editorWidth = static_cast<float>(picture.width);
    processor.editorHeight = static_cast<float>(picture.height);
    OpenEditor editor(processor);
    ASSERT_EQ(editor->getWidth(), picture.width);
    ASSERT_NE(editor->oscilloscope, nullptr);
    // A still oscilloscope, the same on every run.
    editor->oscilloscope->curves->paused = true;
    editor->oscilloscope->curves->elapsedMs = 900.0f;
    tick(*editor);

    if (picture.shown == 1)
        editor->getHeader().overlaysManager->showOnly(editor->getHeader().browser);
    if (picture.shown == 2)
    {
        auto* list = processor.kernel->getParameterList();
        editor->showControlEditor(
            {ControlEditorEntry("DEPTH L", list->parameterAt(ChorusParameter::modulationDepthLeft)),
             ControlEditorEntry("DEPTH R", list->parameterAt(ChorusParameter::modulationDepthRight))});
        ASSERT_TRUE(editor->controlEditor->isVisible());
    }
    const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    EXPECT_EQ(image.getWidth(), picture.width);
    EXPECT_TRUE(ui_test::writeScreenshot(image, picture.name).existsAsFile());
}

INSTANTIATE_TEST_SUITE_P(Gallery, EditorScreenshotTest,
                         testing::Values(EditorPicture{"editor-692x330", 692, 330, 0},
                                         EditorPicture{"editor-1038x495", 1038, 495, 0},
                                         EditorPicture{"editor-browser", 692, 330, 1},
                                         EditorPicture{"editor-control-editor", 692, 330, 2}),
                         [](const testing::TestParamInfo<EditorPicture>& shown) {
                             return juce::String(shown.param.name).removeCharacters("-").toStdString();
                         });
} // namespace
