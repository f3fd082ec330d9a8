/*
 * Tests the double filter container, which shows two filters' frequency and resonance as draggable
 * handles on one pad, with an optional on switch for each. The fixture builds it through
 * ContainerBuilder from a gallery processor whose first parameter is the main one and the rest
 * extras, attaches it to the processor's parameter tree in a real window, and starts from a clean
 * undo history. settle applies a host change: it waits until the tree holds the value, runs update
 * as a timer tick would, and clears the undo history, so each test undoes only its own edits.
 * Tests drive the view with a simulated mouse and read its handles, readouts, curves and paints.
 */
#include "PaintCounter.h"
#include "UITestSupport.h"
#include "engine/kernel/PitchConversions.h"
#include "engine/parameters/ParameterUnits.h"
#include "gallery/GalleryProcessor.h"
#include "processor/PluginProcessor.h"
#include "ui/framework/containers/DoubleFilterContainer.h"
#include "ui/framework/design/ContainerBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace ui_test;
using gallery::GalleryParameter;
using Role = DoubleFilterView::Role;

constexpr int frequencyTemplate = 21; // 20 .. 20000 Hz on a note scale
constexpr int resonanceTemplate = 19; // -24 .. 24 dB, "Res" in the identifiers below

// Low pass is filter A and high pass filter B, each as frequency then resonance, with the two on
// switches last when asked for; the fixture passes the first row as the main parameter.
std::vector<GalleryParameter> twoFilters(bool withSwitches)
{
    std::vector<GalleryParameter> rows{
        gallery::templatedParameter("LowPassFrequency", frequencyTemplate, 1000.0f),
        gallery::templatedParameter("LowPassRes", resonanceTemplate, -3.0f),
        gallery::templatedParameter("HighPassFrequency", frequencyTemplate, 100.0f),
        gallery::templatedParameter("HighPassRes", resonanceTemplate, 0.0f),
    };
    if (withSwitches)
    {
        // Both switches default to 1, so both filters start on.
        rows.push_back(gallery::steppedParameter("LowPassOn", 0.0f, 1.0f, 1.0f, ParameterUnit::offOn));
        rows.push_back(gallery::steppedParameter("HighPassOn", 0.0f, 1.0f, 1.0f, ParameterUnit::offOn));
    }
    return rows;
}

// A double filter built the way the editor builds it, bound to a made-up processor with two
// filters, in a real window.
class DoubleFilterContainerTest : public testing::Test
{
protected:
    explicit DoubleFilterContainerTest(bool withSwitches = true) : processor(twoFilters(withSwitches))
    {
        const auto& list = processor.kernel->getParameterList()->parameters();
        // Every parameter but the first becomes an extra.
        std::vector<ParameterBase*> extras(list.begin() + 1, list.end());
        ContainerBuilder builder;
        auto built = builder.build(list.front(), "Filters", ContainerKind::doubleFilter, extras, {}, {});
        // The cast gives null for any other container type, and the constructor then throws
        // instead of using it.
        container.reset(dynamic_cast<DoubleFilterContainer*>(built.release()));
        if (container == nullptr)
            throw std::runtime_error("kind 12 built no double filter");
        // The delegate records context menu requests for the right-click test.
        container->delegate = &delegate;
        container->attach(processor.parameters);
        window.addAndMakeVisible(*container);
        container->setBounds(10, 10, 420, 300);
        startCleanUndoHistory(processor.parameters);
    }
    // Drops the container before any member is destroyed, window and processor included.
    ~DoubleFilterContainerTest() override { container.reset(); }

    DoubleFilterView& view() { return *container->view; }

    // A host change taken in by the parameter tree, shown at a tick, with a clean history after it.
    // Answers the value the host holds (its note scale keeps positions to 0.001).
    float settle(const std::string& id, float value)
    {
        processor.automate(id, value);
        // The value actually held, which the note scale may have rounded from the one asked for.
        const float held = processor.valueOf(id);
        EXPECT_TRUE(pumpUntil([&] {
            const auto parameterTree = processor.parameters.state.getChildWithProperty("id", juce::String(id));
            return static_cast<float>(parameterTree.getProperty("value")) == held;
        }));
        // Stands in for the editor timer's tick.
        container->update();
        processor.undoManager.clearUndoHistory();
        return held;
    }

    // The pixel of a point of the view, inside it (a handle at an edge is half outside).
    juce::Point<int> pixelOf(juce::Point<float> point)
    {
        // Reducing by 1 keeps a clamped point strictly inside the view, so a handle on the edge
        // maps to the nearest inner pixel.
        return view().getLocalBounds().reduced(1).getConstrainedPoint(point.roundToInt());
    }

    gallery::GalleryProcessor processor;
    EditorWindow window{692, 330};
    Mouse mouse{window};
    RecordingDelegate delegate;
    std::unique_ptr<DoubleFilterContainer> container;
};

class DoubleFilterWithoutSwitchesTest : public DoubleFilterContainerTest
{
protected:
    DoubleFilterWithoutSwitchesTest() : DoubleFilterContainerTest(false) {}
};

TEST(DoubleFilterShadesTest, HandlesAreASixthLighterAndDarkerThanTheAccent)
{
    EXPECT_EQ(DoubleFilterContainer::lighterShade(UIColours::accent), juce::Colour(0xff2ac3f9));
    EXPECT_EQ(DoubleFilterContainer::darkerShade(UIColours::accent), juce::Colour(0xff0099ce));
}

TEST_F(DoubleFilterContainerTest, ToggleAndHandleOfEachFilterTakeItsShadeOfTheSectionColour)
{
    const juce::Colour green(0xff54bd61);
    // The toggles and handles take their shades at the next update.
    container->setColour(green);
    container->update();
    ASSERT_NE(view().toggleA, nullptr);
    ASSERT_NE(view().toggleB, nullptr);
    EXPECT_EQ(view().toggleA->buttonLookAndFeel.accentColour, DoubleFilterContainer::lighterShade(green));
    EXPECT_EQ(view().toggleB->buttonLookAndFeel.accentColour, DoubleFilterContainer::darkerShade(green));
    EXPECT_EQ(view().toggleA->buttonLookAndFeel.onText, "LP");
    EXPECT_EQ(view().toggleB->buttonLookAndFeel.onText, "HP");

    // Each handle's centre pixel must match its filter's shade within 2 per channel.
    const auto image = snapshotOf(view());
    for (const auto& [filterA, shade] : {std::pair{true, DoubleFilterContainer::lighterShade(green)},
                                         std::pair{false, DoubleFilterContainer::darkerShade(green)}})
    {
        const auto centre = pixelOf(view().handleCentre(filterA));
        const auto pixel = image.getPixelAt(centre.x, centre.y);
        EXPECT_NEAR(pixel.getRed(), shade.getRed(), 2) << (filterA ? "A" : "B");
        EXPECT_NEAR(pixel.getGreen(), shade.getGreen(), 2) << (filterA ? "A" : "B");
        EXPECT_NEAR(pixel.getBlue(), shade.getBlue(), 2) << (filterA ? "A" : "B");
    }
    // The low-pass toggle sits at the top right, the high-pass toggle at the top left.
    EXPECT_GT(view().toggleA->getX(), view().getWidth() / 2);
    EXPECT_LT(view().toggleB->getRight(), view().getWidth() / 2);
}

TEST_F(DoubleFilterContainerTest, RightClickOffersFilterBsFrequencyThenFilterAs)
{
    // A right click at the centre sends one request with two entries, filter B's frequency first.
    mouse.click(view(), view().getLocalBounds().getCentre(), juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    const auto& entries = delegate.requests.front();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "HIGH PASS FREQUENCY");
    EXPECT_EQ(entries[0].parameter, view().parameters[Role::bFrequency]);
    EXPECT_EQ(entries[1].title, "LOW PASS FREQUENCY");
    EXPECT_EQ(entries[1].parameter, view().parameters[Role::aFrequency]);
    // A right click moves nothing.
    EXPECT_FALSE(processor.undoManager.canUndo());

    // A left click opens nothing.
    mouse.click(view(), view().getLocalBounds().getCentre());
    // Still one request after the left click.
    EXPECT_EQ(delegate.requests.size(), 1u);
}

TEST_F(DoubleFilterContainerTest, DraggedHandleFollowsThePointerAsOneUndoStep)
{
    const float lowFrequency = processor.valueOf("LowPassFrequency");
    const float highFrequency = processor.valueOf("HighPassFrequency");
    const float highResonance = processor.valueOf("HighPassRes");
    const auto from = pixelOf(view().handleCentre(true));
    // The target lies 70% across and 30% down the view.
    const juce::Point<int> to{view().getWidth() * 7 / 10, view().getHeight() * 3 / 10};

    mouse.drag(view(), from, to);
    container->update();
    // Across on the pad's 11 octaves from 12 Hz, up on its +-24 dB.
    EXPECT_NEAR(std::log2(processor.valueOf("LowPassFrequency") / 12.0f), 11.0f * to.x / view().getWidth(), 0.02f);
    // Resonance is 24 - 48 * y / height, so 30% down gives 24 - 14.4 = 9.6 dB.
    EXPECT_NEAR(processor.valueOf("LowPassRes"), 24.0f - 48.0f * to.y / view().getHeight(), 0.2f);
    const auto handle = view().handleCentre(true);
    EXPECT_NEAR(handle.x, static_cast<float>(to.x), 1.5f);
    EXPECT_NEAR(handle.y, static_cast<float>(to.y), 1.5f);
    // Filter B stays.
    EXPECT_FLOAT_EQ(processor.valueOf("HighPassFrequency"), highFrequency);
    EXPECT_FLOAT_EQ(processor.valueOf("HighPassRes"), highResonance);

    // The whole drag is one undo step, and undoing it restores both of A's values.
    ASSERT_TRUE(recordUndoStep(processor.parameters));
    processor.undoManager.undo();
    EXPECT_NEAR(processor.valueOf("LowPassFrequency"), lowFrequency, 0.01f);
    EXPECT_NEAR(processor.valueOf("LowPassRes"), -3.0f, 1e-4f);
    EXPECT_FALSE(processor.undoManager.canUndo());
}

TEST_F(DoubleFilterContainerTest, DragsPastTheEdgesStopAtTheParameterRanges)
{
    struct Case
    {
        const char* where;
        juce::Point<int> to;
        float frequency;
        float resonance;
    };
    const int w = view().getWidth();
    const int h = view().getHeight();
    // Far past the corners the values stop at the range ends, 20 to 20000 Hz and -24 to 24 dB; the
    // bottom right gives the top frequency and the lowest resonance.
    const Case cases[] = {
        {"past the bottom-right corner", {w + 40, h + 40}, 20000.0f, -24.0f},
        {"past the top-left corner", {-40, -40}, 20.0f, 24.0f},
    };
    for (const auto& c : cases)
    {
        // The handle of A, wherever the last case left it.
        mouse.drag(view(), pixelOf(view().handleCentre(true)), c.to);
        container->update();
        // The tolerance is 0.1% of the expected frequency.
        EXPECT_NEAR(processor.valueOf("LowPassFrequency"), c.frequency, c.frequency * 1e-3f) << c.where;
        EXPECT_NEAR(processor.valueOf("LowPassRes"), c.resonance, 1e-3f) << c.where;
    }
}

// Overlapping handles: the press is as near to one as to the other, and takes B.
TEST_F(DoubleFilterContainerTest, PressEquallyFarFromBothHandlesDragsFilterB)
{
    // Giving B the same values as A puts the two handle centres on one point.
    settle("HighPassFrequency", processor.valueOf("LowPassFrequency"));
    settle("HighPassRes", processor.valueOf("LowPassRes"));
    ASSERT_EQ(view().handleCentre(true), view().handleCentre(false));
    const float lowFrequency = processor.valueOf("LowPassFrequency");

    mouse.drag(view(), pixelOf(view().handleCentre(true)), {view().getWidth() / 5, view().getHeight() / 2});
    EXPECT_FLOAT_EQ(processor.valueOf("LowPassFrequency"), lowFrequency);
    // The drag left to a fifth of the width moves only B, and well below A's frequency.
    EXPECT_LT(processor.valueOf("HighPassFrequency"), lowFrequency / 2.0f);
}

TEST_F(DoubleFilterContainerTest, BothFiltersOffDrawAFlatCurveNoHandlesAndStartNoDrag)
{
    // Switching both filters off empties both handles.
    settle("LowPassOn", 0.0f);
    settle("HighPassOn", 0.0f);
    EXPECT_FALSE(view().isOn(true));
    EXPECT_FALSE(view().isOn(false));
    EXPECT_TRUE(view().handleA.isEmpty());
    EXPECT_TRUE(view().handleB.isEmpty());

    // Between the corners at the bottom, every column is at mid-height.
    const float middle = static_cast<float>(view().getHeight()) / 2.0f;
    int columns = 0;
    for (juce::Path::Iterator it(view().parameterCurve); it.next();)
        if (it.elementType == juce::Path::Iterator::lineTo && it.y1 != static_cast<float>(view().getHeight()))
        {
            EXPECT_FLOAT_EQ(it.y1, middle);
            ++columns;
        }
    // One point per pixel column of the view.
    EXPECT_EQ(columns, view().getWidth());

    EXPECT_EQ(view().readoutA->findColour(juce::Label::textColourId), UIColours::mutedGrey);
    EXPECT_EQ(view().readoutB->findColour(juce::Label::textColourId), UIColours::mutedGrey);

    const float before = processor.valueOf("LowPassFrequency");
    // With both filters off a drag anywhere changes nothing and records no undo step.
    mouse.drag(view(), {20, 20}, {200, 200});
    EXPECT_FLOAT_EQ(processor.valueOf("LowPassFrequency"), before);
    EXPECT_FALSE(processor.undoManager.canUndo());
}

// A filter without a switch always runs, so its handle shows and drags.
TEST_F(DoubleFilterWithoutSwitchesTest, BothFiltersRunAndDrag)
{
    EXPECT_EQ(view().toggleA, nullptr);
    EXPECT_EQ(view().toggleB, nullptr);
    EXPECT_TRUE(view().isOn(true));
    EXPECT_TRUE(view().isOn(false));
    EXPECT_FALSE(view().handleA.isEmpty());
    EXPECT_FALSE(view().handleB.isEmpty());
    // Each readout has room for its two lines.
    EXPECT_GE(view().readoutA->getHeight(), static_cast<int>(2.0f * view().readoutA->getFont().getHeight()));

    const float before = processor.valueOf("HighPassFrequency");
    mouse.drag(view(), pixelOf(view().handleCentre(false)), {view().getWidth() / 3, view().getHeight() / 2});
    EXPECT_NE(processor.valueOf("HighPassFrequency"), before);
}

TEST_F(DoubleFilterContainerTest, ReadoutsShowTheHostValuesThenTheLiveValues)
{
    // The middle of the host's note scale.
    settle("LowPassFrequency", 632.456f);
    settle("LowPassRes", -3.0f);
    EXPECT_EQ(view().readoutA->getText(), "632 Hz\n-3.0 dB");
    EXPECT_EQ(view().readoutA->findColour(juce::Label::textColourId), UIColours::white);
    // Shown clamped to what the pad draws.
    settle("HighPassFrequency", 20.0f);
    EXPECT_EQ(view().readoutB->getText(), "20 Hz\n0.0 dB");

    // The engine's modulated values, frequencies as note numbers.
    float live[] = {hzToNote(2000.0f), 6.0f, 0.0f, hzToNote(50.0f), 1.5f, 0.0f};
    // Once set, these pointers are read at each update and the readouts show them instead of the
    // host values.
    view().liveValues[Role::aFrequency] = &live[0];
    view().liveValues[Role::aResonance] = &live[1];
    view().liveValues[Role::bFrequency] = &live[3];
    view().liveValues[Role::bResonance] = &live[4];
    container->update();
    EXPECT_EQ(view().readoutA->getText(), "2000 Hz\n6.0 dB");
    EXPECT_EQ(view().readoutB->getText(), "50 Hz\n1.5 dB");
    EXPECT_FALSE(view().liveCurve.isEmpty());

    // A value the engine has not finished is not drawn.
    live[0] = std::nanf("");
    container->update();
    EXPECT_EQ(view().readoutA->getText(), "2000 Hz\n6.0 dB");
}

TEST_F(DoubleFilterContainerTest, HostChangesFromAnotherThreadShowAtTheNextTick)
{
    const auto before = view().handleCentre(true);
    // The write happens on another thread, joined before anything is checked.
    std::thread host([this] { processor.automate("LowPassFrequency", 632.456f); });
    host.join();
    runEverythingButTheTick(processor);
    // Nothing moves before the tick.
    EXPECT_EQ(view().handleCentre(true), before);
    container->update();
    // 632 Hz is below the starting 1000 Hz, so the handle moves left.
    EXPECT_LT(view().handleCentre(true).x, before.x);
    EXPECT_EQ(view().readoutA->getText().upToFirstOccurrenceOf(" ", false, false), "632");
}

TEST_F(DoubleFilterContainerTest, HoverEnlargesOnlyTheHandleNearerToTheMouse)
{
    // A handle is six line widths across; the hovered one grows by 15%.
    const float diameter = 6.0f * UIMetrics::of(view()).lineWidth();
    const auto a = pixelOf(view().handleCentre(true));
    const auto b = pixelOf(view().handleCentre(false));
    // The handles must lie well apart so the hover point is clearly nearer to one of them.
    ASSERT_GT(a.getDistanceFrom(b), 20);

    // 3 pixels right of A is nearer to A than to B.
    mouse.moveTo(view(), a + juce::Point<int>(3, 0), {});
    container->update();
    EXPECT_NEAR(view().handleA.getBounds().getWidth(), 1.15f * diameter, 0.01f);
    EXPECT_NEAR(view().handleB.getBounds().getWidth(), diameter, 0.01f);

    mouse.moveTo(view(), b + juce::Point<int>(-3, 0), {});
    container->update();
    EXPECT_NEAR(view().handleA.getBounds().getWidth(), diameter, 0.01f);
    EXPECT_NEAR(view().handleB.getBounds().getWidth(), 1.15f * diameter, 0.01f);
}

TEST_F(DoubleFilterContainerTest, RepaintsOnlyWhenSomethingDrawnChanged)
{
    PaintCounter counter(view());
    for (int tick = 0; tick < 5; ++tick)
        container->update();
    // Ticks that change nothing cause no paint.
    EXPECT_EQ(counter.paintsSinceLastCall(), 0);

    // Moving about on the same side of the midpoint between the handles changes nothing.
    const auto a = pixelOf(view().handleCentre(true));
    mouse.moveTo(view(), a + juce::Point<int>(2, 0), {});
    // Reading the counter here discards the paints caused by the first move.
    counter.paintsSinceLastCall();
    mouse.moveTo(view(), a + juce::Point<int>(4, 1), {});
    container->update();
    EXPECT_EQ(counter.paintsSinceLastCall(), 0);

    // B's resonance changes the curve, so the next tick paints, and the tick after finds nothing
    // new.
    processor.automate("HighPassRes", 12.0f);
    container->update();
    EXPECT_TRUE(counter.paintsSoon());
    container->update();
    EXPECT_EQ(counter.paintsSinceLastCall(), 0);
}

TEST_F(DoubleFilterContainerTest, DimmedDrawsFaintAndGreysTheReadoutsAndTheToggles)
{
    // Dimming reaches the view and both toggles at the next update.
    container->setDimmed(true);
    container->update();
    EXPECT_TRUE(view().dimmed);
    EXPECT_TRUE(view().toggleA->dimmed);
    EXPECT_TRUE(view().toggleB->dimmed);
    EXPECT_EQ(view().readoutA->findColour(juce::Label::textColourId), UIColours::mutedGrey);
    // No opaque white line is left.
    const auto image = snapshotOf(view());
    // No pixel is left exactly white.
    EXPECT_EQ(countPixels(image, [](juce::Colour c) { return c == UIColours::white; }), 0);
}
} // namespace
