#include "EditorTestSupport.h"
#include "editor/ShellStyle.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/Screenshots.h"
#include "ui/chorus/ChorusDesign.h"
#include "ui/framework/layout/Section.h"
#include "ui/lookandfeel/UIColours.h"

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
protected:
    // The part of the picture a component of the editor covers.
    static juce::Rectangle<int> areaOf(const ChorusEditor& editor, const juce::Component& part)
    {
        return editor.getLocalArea(&part, part.getLocalBounds());
    }

    // Somewhere in the area a pixel of the colour, give or take 2 in each channel (glyphs and
    // strokes have cores of their full colour).
    static bool shows(const juce::Image& picture, juce::Rectangle<int> area, juce::Colour colour)
    {
        return ui_test::largestAlphaOf(picture.getClippedImage(area), colour) == 0xff;
    }

    static void expectPixel(const juce::Image& picture, juce::Point<int> at, juce::Colour colour, const char* what)
    {
        EXPECT_EQ(picture.getPixelAt(at.x, at.y).toDisplayString(true), colour.toDisplayString(true))
            << what << " at " << at.toString();
    }

    // The header: the background behind it, the logo's accent, the preset's name in white in a box
    // of the background colour with a grey outline.
    static void expectHeader(const juce::Image& picture, const ChorusEditor& editor)
    {
        const auto& header = editor.getHeader();
        const auto bar = areaOf(editor, header.presetBar);
        const auto name = areaOf(editor, header.presetNameButton);
        expectPixel(picture, {bar.getX() - 3, 2}, UIColours::background, "header background");
        EXPECT_TRUE(shows(picture, areaOf(editor, header.logoButton), UIColours::accent)) << "logo";
        EXPECT_TRUE(shows(picture, name, UIColours::white)) << "preset name";
        expectPixel(picture, {name.getX() + 6, name.getCentreY()}, UIColours::background, "preset name box");
        EXPECT_TRUE(shows(picture, name.withWidth(3), UIColours::mutedGrey)) << "preset name outline";
    }

    // Each section's title in the section's colour.
    static void expectSectionTitles(const juce::Image& picture, const ChorusEditor& editor)
    {
        auto& design = dynamic_cast<ChorusDesign&>(editor.getDesign());
        for (const auto* section : {design.inputSection.get(), design.chorusSection.get(), design.mixSection.get()})
            EXPECT_TRUE(shows(picture, areaOf(editor, *section->titleLabel), section->colour)) << section->title;
    }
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

    EXPECT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, picture.width, picture.height));
    expectHeader(image, *editor);
    if (picture.shown != 1)
        expectSectionTitles(image, *editor);
    if (picture.shown == 1)
    {
        // The current preset's row in the accent, the rows around it in their greys.
        const auto& list = editor->getHeader().browser->presetList;
        const int selected = list.getSelectedRow();
        ASSERT_GE(selected, 0);
        const auto rowAt = [&](int row) {
            return editor->getLocalArea(&list, list.getRowPosition(row, true));
        };
        const auto row = rowAt(selected);
        expectPixel(image, {row.getRight() - 30, row.getCentreY()}, UIColours::accent, "selected row");
        const auto next = rowAt(selected + 1);
        expectPixel(image, {next.getRight() - 30, next.getCentreY()},
                    (selected + 1) % 2 == 0 ? ShellStyle::raisedBackground : juce::Colour(0xff2d2d2d), "next row");
    }
    if (picture.shown == 2)
    {
        // The dialog: a box of the accent darkened, a raised value box per depth.
        const auto& overlay = *editor->controlEditor;
        const auto box = overlay.getContentRectangle() + areaOf(*editor, overlay).getPosition();
        expectPixel(image, {box.getCentreX(), box.getY() + 3}, UIColours::accent.darker(2.0f), "dialog box");
        ASSERT_EQ(overlay.panels.size(), 2u);
        for (const auto& panel : overlay.panels)
        {
            const auto value = areaOf(*editor, panel->valueBox);
            expectPixel(image, {value.getRight() - 8, value.getCentreY()}, ShellStyle::raisedBackground, "value box");
            EXPECT_TRUE(shows(image, areaOf(*editor, panel->titleLabel), UIColours::white)) << "panel title";
        }
    }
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
