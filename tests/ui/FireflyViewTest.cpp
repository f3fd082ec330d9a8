/*
 * Checks the firefly display and the text helpers it uses. ReadoutText turns note numbers and
 * frequencies into names and pitch lines, and FireflyWing picks its fill from value and highlight
 * and its shape from its index. FireflyViewContainer is built through ContainerBuilder over a
 * GalleryProcessor and reads four published live floats on each update(). Openings set the wings'
 * spans inside the middle half of the container, and frequencies set the two labels. update()
 * repaints only when an opening, a frequency or the highlight changes.
 */
#include "PaintCounter.h"
#include "UITestSupport.h"
#include "gallery/GalleryProcessor.h"
#include "ui/framework/containers/FireflyViewContainer.h"
#include "ui/framework/containers/ReadoutText.h"
#include "ui/framework/design/ContainerBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace ui_test;

TEST(ReadoutTextTest, NoteNamesCountOctavesFromCMinusOneAndStayNamedBelowNoteZero)
{
    // Octaves count from C-1 at note 0, and division rounds down below zero: -1 is B-2, -13 is B-3
    // and -1500 is C-126.
    const std::pair<int, const char*> cases[] = {
        {69, "A4"}, {60, "C4"}, {61, "C#4"}, {0, "C-1"}, {11, "B-1"}, {-1, "B-2"}, {-13, "B-3"}, {-1500, "C-126"},
        {-1499, "C#-126"}, {1499, "B123"},
    };
    for (const auto& [note, name] : cases)
        EXPECT_EQ(ReadoutText::noteName(note), name) << note;
}

TEST(ReadoutTextTest, PitchLinesGiveTheNearestNoteTheDeviationAndTheFrequency)
{
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // The deviation is in semitones to two decimals. 1 Hz sits 105.38 semitones under A4 (note
    // 69), so note -36.38 rounds to -36, which is C-4, at -0.38.
    const std::pair<float, const char*> cases[] = {
        {445.0f, "A4\n+0.20\n445.0Hz"},
        {435.0f, "A4\n-0.20\n435.0Hz"},
        {440.0f, "A4\n0.00\n440.0Hz"},
        {261.6256f, "C4\n0.00\n261.6Hz"},
        {27.5f, "A0\n0.00\n27.5Hz"},
        // At or below 0 Hz, and below the note scale's floor, the floor note is named.
        {0.0f, "C-126\n0.00\n0.0Hz"},
        {-440.0f, "C-126\n0.00\n-440.0Hz"},
        {-1.0e-30f, "C-126\n0.00\n-0.0Hz"},
        {std::numeric_limits<float>::denorm_min(), "C-126\n0.00\n0.0Hz"},
        {1.0e-40f, "C-126\n0.00\n0.0Hz"},
        {1.0f, "C-4\n-0.38\n1.0Hz"},
        // Not a number of hertz at all: nothing to name.
        {std::nanf(""), ""},
        {infinity, ""},
        {-infinity, ""},
    };
    // The frequency line keeps one decimal and its sign, so -1.0e-30 prints as -0.0Hz.
    for (const auto& [hertz, lines] : cases)
        EXPECT_EQ(ReadoutText::pitchLines(hertz), lines) << hertz;
}

TEST(FireflyWingTest, UpperWingsDarkenWithTheirOpeningAndLowerWingsAreWhite)
{
    // The fill of the wing with index 1 changes with its value and with highlight; the wing with
    // index 2 stays white even when highlighted.
    FireflyWing upper(1);
    EXPECT_EQ(upper.fillColour(), juce::Colour(0xff00b8f8));
    upper.value = 1.0f;
    EXPECT_EQ(upper.fillColour(), juce::Colour(0xff007ea9));
    upper.value = 0.0f;
    upper.highlight = true;
    EXPECT_EQ(upper.fillColour(), juce::Colour(0xff54bd61));

    FireflyWing lower(2);
    lower.highlight = true;
    EXPECT_EQ(lower.fillColour(), juce::Colour(0xffffffff));
}

// Wings 0 and 1 mirror each other about the middle of their bounds; so do 2 and 3.
TEST(FireflyWingTest, LeftWingsMirrorTheRightOnes)
{
    // Each left wing's image is compared with its partner's image flipped horizontally.
    for (const auto& [left, right] : {std::pair{0, 1}, std::pair{2, 3}})
    {
        FireflyWing leftWing(left);
        FireflyWing rightWing(right);
        leftWing.setBounds(0, 0, 120, 90);
        rightWing.setBounds(0, 0, 120, 90);
        const auto leftImage = snapshotOf(leftWing);
        const auto rightImage = snapshotOf(rightWing);
        int covered = 0;
        int mismatched = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
            {
                const int a = leftImage.getPixelAt(x, y).getAlpha();
                const int b = rightImage.getPixelAt(119 - x, y).getAlpha();
                // A pixel over half opaque counts as covered, and an alpha gap over 64 counts as a
                // mismatch.
                covered += a > 128 ? 1 : 0;
                mismatched += std::abs(a - b) > 64 ? 1 : 0;
            }
        // The wing must cover at least 500 pixels, and mismatches must stay under 2 % of the
        // covered count.
        EXPECT_GT(covered, 500) << left;
        EXPECT_LT(mismatched, covered / 50) << left;
    }
}

// A firefly display built the way the editor builds it, over a made-up engine that publishes
// its four live floats (opening 0, opening 1, frequency 0, frequency 1).
class FireflyViewTest : public testing::Test
{
protected:
    // Builds, attaches and places the display at 400 by 200, so that wing spans can be checked
    // against fixed pixels.
    FireflyViewTest()
    {
        container = build("Firefly");
        container->attach(processor.parameters);
        window.addAndMakeVisible(*container);
        container->setBounds(10, 10, 400, 200);
    }

    std::unique_ptr<FireflyViewContainer> build(const std::string& id)
    {
        ContainerBuilder builder;
        auto* entry =
            processor.kernel->getParameterList()->parameters().at(static_cast<std::size_t>(processor.indexOf(id)));
        // dynamic_cast leaves the pointer null if the builder made something other than a
        // FireflyViewContainer.
        auto built = builder.build(entry, "Firefly", ContainerKind::firefly, {}, {}, {});
        return std::unique_ptr<FireflyViewContainer>(dynamic_cast<FireflyViewContainer*>(built.release()));
    }

    void publish(float opening0, float opening1, float frequency0, float frequency1)
    {
        // Only stores the values: the display reads them at its next update().
        processor.setLiveValues(processor.indexOf("Firefly"), {opening0, opening1, frequency0, frequency1});
    }

    juce::Range<int> span(int wing) const
    {
        const auto& bounds = container->wings[static_cast<std::size_t>(wing)]->getBounds();
        // Span as the wing's left and right pixel edges inside the container.
        return {bounds.getX(), bounds.getRight()};
    }

    // Firefly publishes the four floats the display reads; Short publishes only two, for the
    // too-few test.
    gallery::GalleryProcessor processor{{gallery::editorEntry("Firefly", {0.0f, 0.0f, 0.0f, 0.0f}),
                                         gallery::editorEntry("Short", {0.5f, 0.5f})}};
    EditorWindow window{692, 330};
    std::unique_ptr<FireflyViewContainer> container;
};

TEST_F(FireflyViewTest, WingsSpreadOverTheMiddleHalfAtOpeningZeroAndCloseAtOne)
{
    ASSERT_EQ(container->getWidth(), 400);
    struct Case
    {
        float opening0;
        float opening1;
        juce::Range<int> spans[4];
    };
    // At opening 0 the wings cover 100 to 300, the middle half of 400 pixels, and at opening 1
    // they close onto the centre at 200. Wings 0 and 1 follow opening 0, and wings 2 and 3 follow
    // opening 1.
    const Case cases[] = {
        {0.0f, 0.0f, {{100, 199}, {200, 300}, {100, 199}, {200, 300}}},
        {1.0f, 1.0f, {{199, 200}, {200, 200}, {199, 200}, {200, 200}}},
        {0.5f, 0.0f, {{150, 199}, {200, 250}, {100, 199}, {200, 300}}},
        // Openings outside 0..1 are taken at the nearest end.
        {-3.0f, 7.0f, {{100, 199}, {200, 300}, {199, 200}, {200, 200}}},
    };
    for (const auto& c : cases)
    {
        publish(c.opening0, c.opening1, 440.0f, 440.0f);
        container->update();
        for (int wing = 0; wing < 4; ++wing)
        {
            EXPECT_EQ(span(wing), c.spans[wing])
                << "openings " << c.opening0 << ", " << c.opening1 << ", wing " << wing;
            // Every wing keeps the container's full height of 200.
            EXPECT_EQ(container->wings[static_cast<std::size_t>(wing)]->getHeight(), 200);
        }
        EXPECT_FLOAT_EQ(container->wings[0]->value, std::clamp(c.opening0, 0.0f, 1.0f));
        EXPECT_FLOAT_EQ(container->wings[3]->value, std::clamp(c.opening1, 0.0f, 1.0f));
    }

    // An opening the engine has not finished leaves the wings where they are.
    publish(0.5f, 0.0f, 440.0f, 440.0f);
    container->update();
    // A NaN opening leaves wing 0 at its last span of 150 to 199.
    publish(std::nanf(""), 0.0f, 440.0f, 440.0f);
    container->update();
    EXPECT_EQ(span(0), juce::Range<int>(150, 199));
}

TEST_F(FireflyViewTest, LabelsShowTheTwoLivePitchesAndChangeOnlyWithThem)
{
    publish(0.0f, 0.0f, 445.0f, 435.0f);
    container->update();
    EXPECT_EQ(container->leftLabel->getText(), "A4\n+0.20\n445.0Hz");
    EXPECT_EQ(container->rightLabel->getText(), "A4\n-0.20\n435.0Hz");

    // 0 Hz names the floor note; a frequency that is not finite blanks its label.
    publish(0.0f, 0.0f, 0.0f, std::nanf(""));
    container->update();
    EXPECT_EQ(container->leftLabel->getText(), "C-126\n0.00\n0.0Hz");
    EXPECT_EQ(container->rightLabel->getText(), "");
}

TEST_F(FireflyViewTest, NothingRepaintsUntilAnOpeningAFrequencyOrTheHighlightChanges)
{
    publish(0.2f, 0.4f, 300.0f, 600.0f);
    container->update();
    // Counting starts after the first update, so only later repaints count.
    PaintCounter counter(*container);
    for (int tick = 0; tick < 5; ++tick)
        container->update();
    EXPECT_EQ(counter.paintsSinceLastCall(), 0);

    publish(0.3f, 0.4f, 300.0f, 600.0f);
    container->update();
    EXPECT_TRUE(counter.paintsSoon());

    container->highlight = true;
    container->update();
    EXPECT_TRUE(container->wings[0]->highlight);
    // Highlight makes the fill's green exceed its blue and its red.
    const auto green = container->wings[0]->fillColour();
    EXPECT_GT(green.getGreen(), green.getBlue());
    EXPECT_GT(green.getGreen(), green.getRed());
    EXPECT_TRUE(counter.paintsSoon());

    publish(0.3f, 0.4f, 301.0f, 600.0f);
    container->update();
    EXPECT_TRUE(counter.paintsSoon());
    // A second update with nothing new paints nothing.
    container->update();
    EXPECT_EQ(counter.paintsSinceLastCall(), 0);
}

// An entry with fewer than the four live floats the display reads gives it nothing to read.
TEST_F(FireflyViewTest, EntryWithTooFewLiveFloatsIsNotRead)
{
    auto shortEntry = build("Short");
    shortEntry->attach(processor.parameters);
    // Too few live floats leave both live and frequencies null, and update() then leaves the label
    // blank.
    EXPECT_EQ(shortEntry->live, nullptr);
    EXPECT_EQ(shortEntry->frequencies, nullptr);
    shortEntry->setBounds(0, 0, 400, 200);
    shortEntry->update();
    EXPECT_EQ(shortEntry->leftLabel->getText(), "");
}

// Without a parent the labels take their size from the display's own height.
TEST_F(FireflyViewTest, LabelsSizeThemselvesWithoutAParent)
{
    auto alone = build("Firefly");
    alone->setBounds(0, 0, 400, 200);
    // With no parent, the labels sit in the bottom 36 pixels, 100 wide at each side, with a font
    // 0.3 of that height.
    EXPECT_EQ(alone->leftLabel->getBounds(), juce::Rectangle<int>(0, 164, 100, 36));
    EXPECT_EQ(alone->rightLabel->getBounds(), juce::Rectangle<int>(300, 164, 100, 36));
    EXPECT_FLOAT_EQ(alone->leftLabel->getFont().getHeight(), 0.3f * 36.0f);
}
} // namespace
