/*
 * Tests of the chorus editor opened in a desktop window on a real ChorusProcessor: its first and
 * reopened size, resize limits, layout, dimming, undo, randomising, favourites and the control
 * editor. The fixture gives each test a fresh processor; each test opens its editor as a local, so
 * the editor closes before the processor goes. Editor state catches up with the processor only on
 * tick(), so tests call it between a change and a check of enabled buttons or dimming.
 * processor.parameters.copyState() makes the parameter tree record its values at once, so undo
 * steps exist when undo() is called.
 */
#include "EditorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "processor/UserSettings.h"
#include "ui/framework/containers/UIContainer.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <gtest/gtest.h>

namespace
{
using namespace editor_test;
namespace cp = ChorusParameter;

// Returns the first slider among the children of the parameter's container, or nullptr when that
// container holds no slider.
juce::Slider* knobOf(Editor& editor, int index)
{
    for (auto* child : editor.containerAt(index)->getChildren())
        if (auto* knob = dynamic_cast<juce::Slider*>(child))
            return knob;
    return nullptr;
}

// One processor per test, shared by every editor the test opens, so size and settings stored by
// one editor are seen by the next.
class EditorTest : public testing::Test
{
protected:
    ChorusProcessor processor;
};

TEST_F(EditorTest, FirstEditorTakesTheDesignSizeWithinItsLimits)
{
    OpenEditor editor(processor);
    // The test display is wider than 865 pixels.
    EXPECT_EQ(editor->getWidth(), 692);
    EXPECT_EQ(editor->getHeight(), 330);
    // The limits keep the design's ratio: each bound is the design size scaled, as checked below.
    auto* limits = editor->getConstrainer();
    ASSERT_NE(limits, nullptr);
    // 553 and 264 are 80% of 692 and 330 with the fraction dropped (553.6 becomes 553); 1038 and
    // 495 are 150%.
    EXPECT_EQ(limits->getMinimumWidth(), 553);
    EXPECT_EQ(limits->getMinimumHeight(), 264);
    EXPECT_EQ(limits->getMaximumWidth(), 1038);
    EXPECT_EQ(limits->getMaximumHeight(), 495);
    EXPECT_DOUBLE_EQ(limits->getFixedAspectRatio(), 692.0 / 330.0);
    EXPECT_FLOAT_EQ(editor->getUIMetrics().baseHeight, 330.0f);
    // Opening the first editor stores its size in the processor, which a reopened editor then
    // reads.
    EXPECT_TRUE(processor.editorSizeKnown);
}

TEST_F(EditorTest, NarrowDisplaysGetANarrowerEditorAtTheSameRatio)
{
    // The expected widths match 80% of the display width as a cap: on 1920 the design width fits
    // and stays 692; on 800 the cap gives 640; with no display known the design width stays.
    EXPECT_FLOAT_EQ(Editor::initialWidth(692, 1920), 692.0f);
    EXPECT_FLOAT_EQ(Editor::initialWidth(692, 800), 640.0f);
    EXPECT_FLOAT_EQ(Editor::initialWidth(692, std::nullopt), 692.0f);
    // The height follows the ratio: 640 * 330 / 692 = 305.2, truncated to 305.
    EXPECT_EQ(static_cast<int>(Editor::initialWidth(692, 800) * 330.0f / 692.0f), 305);
}

TEST_F(EditorTest, HeaderPageAndOverlaysShareTheWindow)
{
    OpenEditor editor(processor);
    // The header is 32 pixels high: 330 * 35 / 360 = 32.08, truncated, the same rule checked after
    // reopening below.
    EXPECT_EQ(editor->getHeader().getBounds(), juce::Rectangle<int>(0, 0, 692, 32));
    for (auto* page : editor->getDesign().pages)
        EXPECT_EQ(page->getBounds(), juce::Rectangle<int>(0, 32, 692, 297));
    // One page: no page selector, and the overlays cover everything below the header.
    EXPECT_FALSE(editor->pageSelector->isVisible());
    // Overlays take the full 298 pixels under the header, one more than the pages' 297.
    EXPECT_EQ(editor->controlEditor->getBounds(), juce::Rectangle<int>(0, 32, 692, 298));
    for (auto* overlay : editor->getHeader().overlaysManager->overlays)
    {
        EXPECT_EQ(overlay->getBounds(), juce::Rectangle<int>(0, 32, 692, 298));
        EXPECT_FALSE(overlay->isVisible());
        // Overlays are children of the editor itself, not of the header, which is what lets them
        // cover the page area below it.
        EXPECT_EQ(overlay->getParentComponent(), editor.editor.get());
    }
}

// The host may not resize the window; the user drags the corner resizer, within the limits and
// at the design's ratio.
TEST_F(EditorTest, OnlyTheCornerResizerChangesTheSize)
{
    OpenEditor editor(processor);
    EXPECT_FALSE(editor->isResizable());

    // The last ResizableCornerComponent child of the editor is taken as the resizer.
    juce::ResizableCornerComponent* corner = nullptr;
    for (auto* child : editor->getChildren())
        if (auto* found = dynamic_cast<juce::ResizableCornerComponent*>(child))
            corner = found;
    ASSERT_NE(corner, nullptr);
    EXPECT_TRUE(corner->isVisible());
    EXPECT_EQ(corner->getBounds(), juce::Rectangle<int>(692 - 18, 330 - 18, 18, 18));

    ui_test::Mouse mouse(*editor);
    // Dragging from the corner's centre by 208 by 99 aims at 900 by 429, within the 1038 maximum;
    // the constrainer may settle a pixel off the ratio, hence the tolerance of 1.
    mouse.drag(*corner, {9, 9}, {9 + 208, 9 + 99});
    EXPECT_GT(editor->getWidth(), 692);
    EXPECT_LE(editor->getWidth(), 1038);
    EXPECT_NEAR(editor->getHeight(), editor->getWidth() * 330.0 / 692.0, 1.0);
    EXPECT_EQ(corner->getBounds(), juce::Rectangle<int>(editor->getWidth() - 18, editor->getHeight() - 18, 18, 18));
    // Still not the host's to resize after a size change.
    EXPECT_FALSE(editor->isResizable());
}

TEST_F(EditorTest, ReopenedEditorKeepsTheSizeTheUserGaveIt)
{
    {
        OpenEditor editor(processor);
        editor->setSize(900, 429);
    }
    OpenEditor reopened(processor);
    EXPECT_EQ(reopened->getWidth(), 900);
    EXPECT_EQ(reopened->getHeight(), 429);
    // Its own metrics, written at construction: never the all-ones fallback.
    EXPECT_FLOAT_EQ(reopened->getUIMetrics().baseHeight, 330.0f);
    // baseHeight stays the design's 330 while currentHeight is the reopened 429, so scaled sizes
    // come from their ratio.
    EXPECT_FLOAT_EQ(reopened->getUIMetrics().currentHeight, 429.0f);
    // A container inside the editor finds the editor's own metrics object, not a separate copy.
    EXPECT_EQ(&UIMetrics::of(*reopened->containerAt(cp::delayTime)), &reopened->getUIMetrics());
    // Header height scales with the window: 429 * 35 / 360 = 41.7, truncated to 41.
    EXPECT_EQ(reopened->getHeader().getHeight(), static_cast<int>(429.0f * 35.0f / 360.0f));
}

TEST_F(EditorTest, EveryShownParameterHasItsContainerInASection)
{
    OpenEditor editor(processor);
    // 14 shown parameters, each with a container in a section that reports to the editor as its
    // delegate.
    EXPECT_EQ(editor->containers.size(), 14u);
    for (const auto& [index, container] : editor->containers)
    {
        EXPECT_NE(dynamic_cast<Section*>(container->getParentComponent()), nullptr) << index;
        EXPECT_EQ(container->delegate, editor.editor.get()) << index;
        EXPECT_TRUE(container->isShowing()) << index;
    }
    // The input filter's resonance is not shown, so it has no container.
    EXPECT_EQ(editor->containerAt(cp::inputFilterResonance), nullptr);
}

TEST_F(EditorTest, BackgroundShowsAroundTheHeadersButtons)
{
    OpenEditor editor(processor);
    const auto image = editor->createComponentSnapshot(editor->getLocalBounds(), true, 1.0f);
    // Both points lie in the header strip, at its left corner and at its right edge halfway down,
    // where no button covers the background.
    EXPECT_EQ(image.getPixelAt(1, 1).getARGB(), 0xff1d1d1du);
    EXPECT_EQ(image.getPixelAt(691, 16).getARGB(), 0xff1d1d1du);
}

// Dimming follows the processor only on the editor's tick: automation alone leaves the offset
// control undimmed until the next tick.
TEST_F(EditorTest, OffsetDimsAtOneDelayLineOnTheNextTickNotBefore)
{
    OpenEditor editor(processor);
    ui_test::automate(processor, cp::delayLineCount, 2.0f);
    tick(*editor);
    auto* offset = editor->containerAt(cp::delayLinesOffset);
    ASSERT_NE(offset, nullptr);
    ASSERT_FALSE(offset->dimmed);
    ui_test::automate(processor, cp::delayLineCount, 1.0f);
    EXPECT_FALSE(offset->dimmed);
    tick(*editor);
    EXPECT_TRUE(offset->dimmed);
}

TEST_F(EditorTest, UndoFollowsTheUsersGestureAndRestoresTheValue)
{
    OpenEditor editor(processor);
    // Clearing history after opening keeps any step made while opening from counting; the tick
    // then updates the undo button.
    processor.undoManager.clearUndoHistory();
    tick(*editor);
    EXPECT_FALSE(editor->getHeader().undoButton.isEnabled());

    const float before = processor.getParameterValue(cp::delayTime);
    auto* knob = knobOf(*editor, cp::delayTime);
    ASSERT_NE(knob, nullptr);
    ui_test::Mouse mouse(*editor);
    const auto centre = knob->getLocalBounds().getCentre();
    // Dragging the knob 40 pixels up changes the delay time as a user gesture would.
    mouse.drag(*knob, centre, centre.translated(0, -40));
    ASSERT_NE(processor.getParameterValue(cp::delayTime), before);
    // Without copyState the tree records the change only on its own timer, so no undo step would
    // exist yet.
    processor.parameters.copyState();
    tick(*editor);
    EXPECT_TRUE(editor->getHeader().undoButton.isEnabled());

    editor->undo();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), before);
    tick(*editor);
    EXPECT_TRUE(editor->getHeader().redoButton.isEnabled());
}

// The tree records values on its own timer; a toggle clicked just before a drag keeps its own
// undo step.
TEST_F(EditorTest, ToggleClickedJustBeforeADragIsItsOwnUndoStep)
{
    OpenEditor editor(processor);
    processor.undoManager.clearUndoHistory();
    const float typeBefore = processor.getParameterValue(cp::inputFilterType);
    const float timeBefore = processor.getParameterValue(cp::delayTime);

    // The unselected button in the filter-type container is the other filter type, so clicking it
    // changes the value.
    juce::Button* otherType = nullptr;
    for (auto* child : editor->containerAt(cp::inputFilterType)->getChildren())
        if (auto* button = dynamic_cast<juce::Button*>(child); button != nullptr && !button->getToggleState())
            otherType = button;
    ASSERT_NE(otherType, nullptr);
    auto* knob = knobOf(*editor, cp::delayTime);
    ASSERT_NE(knob, nullptr);

    ui_test::Mouse mouse(*editor);
    mouse.clickCentre(*otherType);
    const auto centre = knob->getLocalBounds().getCentre();
    mouse.drag(*knob, centre, centre.translated(0, -40));
    ASSERT_NE(processor.getParameterValue(cp::inputFilterType), typeBefore);
    ASSERT_NE(processor.getParameterValue(cp::delayTime), timeBefore);
    processor.parameters.copyState();

    // The first undo reverts only the drag, leaving the changed filter type; the second then
    // reverts the toggle.
    editor->undo();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), timeBefore);
    EXPECT_NE(processor.getParameterValue(cp::inputFilterType), typeBefore);
    editor->undo();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::inputFilterType), typeBefore);
}

// A value typed in the control editor is an undo step of its own and, for the host, one gesture,
// as a knob drag is: undoing it leaves the drag before it alone.
TEST_F(EditorTest, TypedValueIsItsOwnUndoStepAndGestureAfterADrag)
{
    OpenEditor editor(processor);
    processor.parameters.copyState();
    processor.undoManager.clearUndoHistory();
    const float timeBefore = processor.getParameterValue(cp::delayTime);
    const float feedbackBefore = processor.getParameterValue(cp::feedback);
    auto* timeKnob = knobOf(*editor, cp::delayTime);
    auto* feedbackKnob = knobOf(*editor, cp::feedback);
    ASSERT_NE(timeKnob, nullptr);
    ASSERT_NE(feedbackKnob, nullptr);

    ui_test::Mouse mouse(*editor);
    const auto centre = timeKnob->getLocalBounds().getCentre();
    mouse.drag(*timeKnob, centre, centre.translated(0, -40));
    const float dragged = processor.getParameterValue(cp::delayTime);
    ASSERT_NE(dragged, timeBefore);

    // Attached after the drag and before the right click, so it counts only the typed value's
    // events: one begin, one value, one end.
    ParameterEvents feedbackEvents(ui_test::hostParameterAt(processor, cp::feedback));
    mouse.clickCentre(*feedbackKnob, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(editor->controlEditor->isVisible());
    auto& panel = *editor->controlEditor->panels[0];
    ASSERT_EQ(panel.hostParameter, &ui_test::hostParameterAt(processor, cp::feedback));
    panel.valueBox.setText("0.5");
    mouse.clickCentre(panel.okButton);
    EXPECT_FALSE(editor->controlEditor->isVisible());
    const float typed = processor.getParameterValue(cp::feedback);
    ASSERT_NE(typed, feedbackBefore);
    // The tree records the typed value now, not on its timer.
    processor.parameters.copyState();
    EXPECT_EQ(feedbackEvents.begins.load(), 1);
    EXPECT_EQ(feedbackEvents.values.load(), 1);
    EXPECT_EQ(feedbackEvents.ends.load(), 1);

    editor->undo();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::feedback), feedbackBefore);
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), dragged);
    editor->undo();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::delayTime), timeBefore);
    // Two redos replay the drag and then the typed value, in the order they were made.
    editor->redo();
    editor->redo();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::feedback), typed);
}

TEST_F(EditorTest, RandomiseKeepsInputGainAndUnlinksTheDepthsInOneUndoStep)
{
    OpenEditor editor(processor);
    // Gain set to 3 and the depths linked, then recorded and history cleared, so these settings
    // are the state undo must restore.
    ui_test::automate(processor, cp::inputGain, 3.0f);
    ui_test::automate(processor, cp::equalDepths, 1.0f);
    processor.parameters.copyState();
    processor.undoManager.clearUndoHistory();
    const float gain = processor.getParameterValue(cp::inputGain);
    std::vector<float> before;
    // Every parameter index below the oscilloscope's is saved, to compare after undo within 1e-3.
    for (int i = 0; i < cp::oscilloscope; ++i)
        before.push_back(processor.getParameterValue(i));

    editor->randomise();
    processor.parameters.copyState();
    EXPECT_FLOAT_EQ(processor.getParameterValue(cp::inputGain), gain);
    // Randomise unlinks the depths, setting equalDepths to 0, and leaves the input gain untouched.
    EXPECT_EQ(processor.getParameterValue(cp::equalDepths), 0.0f);

    editor->undo();
    for (int i = 0; i < cp::oscilloscope; ++i)
        EXPECT_NEAR(processor.getParameterValue(i), before[static_cast<std::size_t>(i)], 1e-3f) << i;
    // The whole randomise was one undo step: after one undo nothing is left to undo.
    EXPECT_FALSE(processor.undoManager.canUndo());
}

TEST_F(EditorTest, StarringAPresetWritesTheFavouritesFile)
{
    OpenEditor editor(processor);
    Preset* rainbow = nullptr;
    for (auto* preset : processor.presetManager->getPresets())
        if (preset->name == "RAINBOW")
            rainbow = preset;
    ASSERT_NE(rainbow, nullptr);
    rainbow->setFavourite(true);
    editor->favouriteToggled();
    // A fresh UserSettings reads the settings file from disk, so the check sees what
    // favouriteToggled wrote, stored under the path "/RAINBOW".
    UserSettings stored(processor.settingsFile->getFile());
    EXPECT_TRUE(stored.readFavourites().contains("/RAINBOW"));
    // Unstarring and writing again leaves the stored favourites without the star added here.
    rainbow->setFavourite(false);
    editor->favouriteToggled();
}

TEST_F(EditorTest, RightClickOpensTheControlEditorForTheControlsParameter)
{
    OpenEditor editor(processor);
    auto* knob = knobOf(*editor, cp::delayTime);
    ASSERT_NE(knob, nullptr);
    ui_test::Mouse mouse(*editor);
    mouse.clickCentre(*knob, juce::ModifierKeys::rightButtonModifier);
    ASSERT_TRUE(editor->controlEditor->isVisible());
    // A right click on one knob gives one entry, whose panel shows the delay time's unit.
    EXPECT_EQ(editor->controlEditor->entries.size(), 1u);
    EXPECT_EQ(editor->controlEditor->panels[0]->unitLabel.getText(), "ms");
}
} // namespace
