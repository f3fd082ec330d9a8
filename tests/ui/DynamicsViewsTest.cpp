#include "PaintCounter.h"
#include "PathElements.h"
#include "ViewTestSupport.h"
#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/CompressorViewContainer.h"
#include "ui/framework/containers/DoubleCompressorViewContainer.h"
#include "ui/framework/containers/MultibandCompressorContainer.h"
#include "ui/framework/design/ContainerKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace ui_test;
namespace kind = ContainerKind;

gallery::GalleryParameter decibelParameter(const std::string& id, float value)
{
    return gallery::rangedParameter(id, -60.0f, 0.0f, value, ParameterUnit::decibels);
}

// A compressor, a double compressor and a three-band compressor with everything they show.
std::vector<gallery::GalleryParameter> dynamicsParameters()
{
    using namespace gallery;
    std::vector<GalleryParameter> rows{
        editorEntry("Curve", {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}),
        editorEntry("ShortCurve", {-30.0f, 0.5f}),
        decibelParameter("Threshold", -20.0f),
        rangedParameter("Ratio", 1.0f, 20.0f, 4.0f),
        editorEntry("Level", {-30.0f}),
        decibelParameter("Upper", -12.0f),
        decibelParameter("Lower", -40.0f),
        editorEntry("Bands", {-10.0f, -20.0f, -15.0f, -25.0f, -30.0f, -35.0f}),
        editorEntry("ShortBands", {-10.0f, -20.0f, -15.0f}),
    };
    for (const std::string band : {"Low", "Mid", "High"})
    {
        rows.push_back(decibelParameter(band + "Lower", -40.0f));
        rows.push_back(decibelParameter(band + "Upper", -20.0f));
    }
    for (const std::string band : {"Low", "Mid", "High"})
    {
        rows.push_back(rangedParameter(band + "LowerRatio", 1.0f, 8.0f, 2.0f));
        rows.push_back(rangedParameter(band + "UpperRatio", 1.0f, 8.0f, 4.0f));
    }
    return rows;
}

const std::vector<std::string> twoPerBand{"LowLower", "LowUpper", "MidLower", "MidUpper", "HighLower", "HighUpper"};
const std::vector<std::string> fourPerBand{"LowLower",  "LowUpper",      "LowLowerRatio", "LowUpperRatio",
                                           "MidLower",  "MidUpper",      "MidLowerRatio", "MidUpperRatio",
                                           "HighLower", "HighUpper",     "HighLowerRatio", "HighUpperRatio"};

class DynamicsViewsTest : public MadeUpEffectTest
{
protected:
    DynamicsViewsTest() : MadeUpEffectTest(dynamicsParameters()) {}

    float hostValue(const std::string& id) { return processor->valueOf(id); }

    // A host change the parameter tree has taken in, with the undo history cleared after it.
    void settle(const std::string& id, float value)
    {
        processor->automate(id, value);
        ASSERT_TRUE(treeHolds(id, value)) << id;
        processor->undoManager.clearUndoHistory();
    }

    CompressorViewContainer& placeCompressor(const std::string& curve = "Curve")
    {
        return place<CompressorViewContainer>(kind::compressor, curve, {"Threshold", "Ratio"}, {10, 10, 320, 340});
    }
    DoubleCompressorViewContainer& placeDoubleCompressor()
    {
        return place<DoubleCompressorViewContainer>(kind::doubleCompressor, "Level", {"Upper", "Lower"},
                                                    {10, 10, 320, 340});
    }
    MultibandCompressorContainer& placeMultiband(const std::vector<std::string>& extras,
                                                 juce::Rectangle<int> bounds = {10, 10, 450, 340},
                                                 const std::string& levels = "Bands")
    {
        return place<MultibandCompressorContainer>(kind::multibandCompressor, levels, extras, bounds);
    }

    void setLive(const std::string& id, const std::vector<float>& values)
    {
        processor->setLiveValues(processor->indexOf(id), values);
    }

    // The height inside a view at a level of the -60..0 dB scale.
    static int yAtDecibels(const juce::Component& view, float decibels)
    {
        return static_cast<int>(std::lround((1.0f - (decibels + 60.0f) / 60.0f) * static_cast<float>(view.getHeight())));
    }
};

// ---- compressor

// In a 300 x 300 plot the span's fractions are pixels / 300; the knee sits around the threshold,
// the output offset raises the whole curve, and the slope above the knee is the engine's.
TEST_F(DynamicsViewsTest, CompressorCurveBendsAtTheThresholdTheEngineReports)
{
    auto& compressor = placeCompressor();
    struct Case
    {
        const char* what;
        std::vector<float> live; // threshold, slope, knee, level, offset
        std::vector<juce::Point<float>> points; // start, knee start, knee control, knee end, right edge
    };
    const Case cases[] = {
        {"threshold -20 dB, knee 6 dB, slope 1/4",
         {-20.0f, 0.25f, 6.0f, 0.0f, 0.0f},
         {{0, 300}, {170, 130}, {200, 100}, {230, 92.5f}, {300, 75}}},
        {"no knee: a corner at the threshold",
         {-30.0f, 0.5f, 0.0f, 0.0f, 0.0f},
         {{0, 300}, {150, 150}, {150, 150}, {150, 150}, {300, 75}}},
        {"6 dB of output offset raises everything by 30 pixels",
         {-20.0f, 0.25f, 6.0f, 0.0f, 6.0f},
         {{0, 270}, {170, 100}, {200, 70}, {230, 62.5f}, {300, 45}}},
        {"nothing reported: the threshold is at 0 dB, so the curve is the 1:1 line",
         {0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
         {{0, 300}, {300, 0}, {300, 0}, {300, 0}, {300, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setLive("Curve", c.live);
        compressor.update();
        const auto elements = elementsOf(compressor.window->transferCurve(300.0f, 300.0f));
        ASSERT_EQ(elements.size(), 4u);
        EXPECT_EQ(elements[2].kind, PathElement::quadratic);
        expectPoints({elements[0].points[0], elements[1].points[0], elements[2].points[0], elements[2].points[1],
                      elements[3].points[0]},
                     c.points, 1e-3f);
    }
}

// The band shows the input level on the engine's scale: 100 fills the width, 46.67 or less
// shows nothing; it is clipped to the area under the curve.
TEST_F(DynamicsViewsTest, CompressorLevelBandFollowsTheInputLevel)
{
    auto& compressor = placeCompressor();
    auto& view = *compressor.window;
    const auto band = UIColours::withAlphaByte(compressor.accentColour, 0x33);
    const auto bandAt = [&](float fromLeft) {
        const auto image = snapshotOf(view);
        const auto pixel = image.getPixelAt(static_cast<int>(fromLeft * static_cast<float>(view.getWidth())),
                                            view.getHeight() - 6);
        return std::abs(static_cast<int>(pixel.getAlpha()) - static_cast<int>(band.getAlpha())) <= 2 &&
               std::abs(pixel.withAlpha(1.0f).getBlue() - band.getBlue()) <= 4;
    };
    // A threshold at 0 dB leaves the whole triangle under the 1:1 line.
    setLive("Curve", {0.0f, 1.0f, 0.0f, 100.0f, 0.0f});
    compressor.update();
    EXPECT_TRUE(bandAt(0.1f));
    EXPECT_TRUE(bandAt(0.9f));

    // (1 - (60 - 20) / 80) x 1.5 = 0.75 uncovered: a quarter of the width.
    setLive("Curve", {0.0f, 1.0f, 0.0f, 60.0f, 0.0f});
    compressor.update();
    EXPECT_TRUE(bandAt(0.2f));
    EXPECT_FALSE(bandAt(0.3f));

    setLive("Curve", {0.0f, 1.0f, 0.0f, 46.0f, 0.0f});
    compressor.update();
    EXPECT_FALSE(bandAt(0.05f));
}

// Moving right along the diagonal's direction by dx changes the threshold by 0.7071 dx / D and the
// ratio by twice that (D the diagonal), as one undo step.
TEST_F(DynamicsViewsTest, CompressorHorizontalDragMovesThresholdAndRatioTogether)
{
    auto& compressor = placeCompressor();
    auto& view = *compressor.window;
    settle("Threshold", -45.0f);
    settle("Ratio", 3.0f);
    auto& threshold = processor->hostParameter("Threshold");
    auto& ratio = processor->hostParameter("Ratio");
    const float thresholdStart = threshold.getValue();
    const float ratioStart = ratio.getValue();

    const int dx = 60;
    const auto from = view.getLocalBounds().getRelativePoint(0.3f, 0.5f);
    mouse.drag(view, from, from + juce::Point<int>(dx, 0));

    const float diagonal = std::hypot(static_cast<float>(view.getWidth()), static_cast<float>(view.getHeight()));
    const float along = 0.7071f * static_cast<float>(dx) / diagonal;
    EXPECT_NEAR(threshold.getValue() - thresholdStart, along, 2e-3f);
    EXPECT_NEAR(ratio.getValue() - ratioStart, 2.0f * along, 2e-3f);

    ASSERT_TRUE(pumpUntil([this] { return processor->undoManager.canUndo(); }));
    processor->undoManager.undo();
    EXPECT_NEAR(hostValue("Threshold"), -45.0f, 1e-3f);
    EXPECT_NEAR(hostValue("Ratio"), 3.0f, 1e-3f);
}

TEST_F(DynamicsViewsTest, CompressorIgnoresTheRightButton)
{
    auto& compressor = placeCompressor();
    auto& view = *compressor.window;
    const float before = hostValue("Threshold");
    mouse.press(view, view.getLocalBounds().getRelativePoint(0.5f, 0.5f), juce::ModifierKeys::rightButtonModifier);
    mouse.moveTo(view, view.getLocalBounds().getRelativePoint(0.9f, 0.1f), juce::ModifierKeys::rightButtonModifier);
    mouse.release(view, view.getLocalBounds().getRelativePoint(0.9f, 0.1f));
    EXPECT_EQ(hostValue("Threshold"), before);
    // The curve's entry is editor-only: there is nothing the control editor could set.
    EXPECT_TRUE(delegate.requests.empty());
}

// The container only repaints the curve, and only when the engine reports something new.
TEST_F(DynamicsViewsTest, CompressorRepaintsOnlyWhenTheEngineReportsAChange)
{
    auto& compressor = placeCompressor();
    setLive("Curve", {-20.0f, 0.25f, 6.0f, 50.0f, 0.0f});
    compressor.update();
    PaintCounter paints(*compressor.window);
    for (int tick = 0; tick < 5; ++tick)
        compressor.update();
    EXPECT_EQ(paints.paintsSinceLastCall(), 0);

    setLive("Curve", {-24.0f, 0.25f, 6.0f, 50.0f, 0.0f});
    compressor.update();
    EXPECT_TRUE(paints.paintsSoon());
}

// An entry with fewer live floats than the curve reads feeds only those (the storage holds no
// more; reading on would run past it).
TEST_F(DynamicsViewsTest, CompressorReadsOnlyTheLiveFloatsItsEntryHas)
{
    auto& compressor = placeCompressor("ShortCurve");
    EXPECT_EQ(compressor.window->liveCount, 2u);
    compressor.update();
    EXPECT_EQ(compressor.window->cached[CompressorWindow::thresholdDecibels], -30.0f);
    EXPECT_EQ(compressor.window->cached[CompressorWindow::slopeAboveThreshold], 0.5f);
    EXPECT_EQ(compressor.window->cached[CompressorWindow::kneeHalfWidthDecibels], 0.0f);
    EXPECT_EQ(compressor.window->cached[CompressorWindow::outputOffsetDecibels], 0.0f);
}

// ---- double compressor

TEST_F(DynamicsViewsTest, DoubleCompressorRightClickOffersUpperThenLower)
{
    auto& compressor = placeDoubleCompressor();
    auto& view = *compressor.window;
    mouse.click(view, view.getLocalBounds().getRelativePoint(0.5f, 0.5f), juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    const auto& entries = delegate.requests.front();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "UPPER");
    EXPECT_EQ(entries[0].parameter, entry("Upper"));
    EXPECT_EQ(entries[1].title, "LOWER");
    EXPECT_EQ(entries[1].parameter, entry("Lower"));
    // The right button moves nothing.
    EXPECT_EQ(hostValue("Upper"), -12.0f);
}

// A vertical drag moves both thresholds by the same amount until one reaches an end of the span;
// the upper never goes below the lower and neither leaves -60..0 dB.
TEST_F(DynamicsViewsTest, DoubleCompressorDragMovesBothThresholdsWithinTheSpan)
{
    auto& compressor = placeDoubleCompressor();
    auto& view = *compressor.window;
    struct Case
    {
        float fromDecibels;
        float toDecibels;
        float upper;
        float lower;
    };
    const Case cases[] = {
        {-30.0f, -24.0f, -6.0f, -34.0f},
        // Far past the top: the upper stops at 0 dB, the lower follows until it gets there too.
        {-30.0f, 0.0f, 0.0f, -10.0f},
        {-30.0f, 60.0f, 0.0f, 0.0f},
        {-30.0f, -120.0f, -60.0f, -60.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.toDecibels);
        settle("Upper", -12.0f);
        settle("Lower", -40.0f);
        mouse.drag(view, {view.getWidth() / 2, yAtDecibels(view, c.fromDecibels)},
                   {view.getWidth() / 2, yAtDecibels(view, c.toDecibels)});
        EXPECT_NEAR(hostValue("Upper"), c.upper, 0.3f);
        EXPECT_NEAR(hostValue("Lower"), c.lower, 0.3f);
        EXPECT_GE(hostValue("Upper"), hostValue("Lower"));
    }
}

// Thresholds closer than twice the 4 dB knee share one point midway between the knees.
TEST_F(DynamicsViewsTest, DoubleCompressorKneesMeetMidwayWhenTheThresholdsAreClose)
{
    auto& compressor = placeDoubleCompressor();
    const auto kneesOf = [&](float upper, float lower) {
        settle("Upper", upper);
        settle("Lower", lower);
        compressor.update();
        const auto elements = elementsOf(compressor.window->transferCurve(600.0f, 600.0f));
        // Start, line, lower knee, line, upper knee, line.
        EXPECT_EQ(elements.size(), 6u);
        return std::pair{elements[2].points[1], elements[3].points[0]};
    };

    // 6 dB apart: the lower knee would end at -36 + 4 and the upper start at -30 - 4; both meet at -33.
    const auto [lowerEnd, upperStart] = kneesOf(-30.0f, -36.0f);
    expectPoint(lowerEnd, {270.0f, 330.0f});
    expectPoint(upperStart, {270.0f, 330.0f});

    // 20 dB apart: each knee ends where its own 4 dB end.
    const auto [apartLowerEnd, apartUpperStart] = kneesOf(-20.0f, -40.0f);
    expectPoint(apartLowerEnd, {240.0f, 360.0f});
    expectPoint(apartUpperStart, {360.0f, 240.0f});
}

TEST_F(DynamicsViewsTest, DoubleCompressorRepaintsOnlyForNewValues)
{
    auto& compressor = placeDoubleCompressor();
    compressor.update();
    PaintCounter paints(*compressor.window);
    compressor.update();
    compressor.update();
    EXPECT_EQ(paints.paintsSinceLastCall(), 0);

    processor->automate("Lower", -45.0f);
    compressor.update();
    EXPECT_TRUE(paints.paintsSoon());
    EXPECT_EQ(compressor.window->cachedLowerThreshold, -45.0f);

    setLive("Level", {-6.0f});
    compressor.update();
    EXPECT_TRUE(paints.paintsSoon());
    EXPECT_EQ(compressor.window->cachedLevel, -6.0f);
}

TEST_F(DynamicsViewsTest, DoubleCompressorDimsItsCurve)
{
    auto& compressor = placeDoubleCompressor();
    // No level band under the curve: only the curve is in the accent colour.
    setLive("Level", {-60.0f});
    compressor.update();
    const int bright = largestAlphaOf(snapshotOf(*compressor.window), compressor.accentColour);
    compressor.setDimmed(true);
    const int dimmed = largestAlphaOf(snapshotOf(*compressor.window), compressor.accentColour);
    EXPECT_GT(bright, 0xc0);
    EXPECT_LE(dimmed, 0x82);
    EXPECT_GT(dimmed, 0x40);
}

// ---- multiband compressor

TEST_F(DynamicsViewsTest, MultibandBandsSitAtThirdsOfTheWidth)
{
    for (const int width : {300, 301, 302, 450})
    {
        SCOPED_TRACE(width);
        auto& multiband = placeMultiband(twoPerBand, {0, 0, width, 200});
        ASSERT_EQ(multiband.bands.size(), 3u);
        const float third = static_cast<float>(width) / 3.0f;
        for (std::size_t band = 0; band < 3; ++band)
            EXPECT_EQ(multiband.bands[band]->getBounds(),
                      juce::Rectangle<int>(static_cast<int>(static_cast<float>(band) * third), 0,
                                           static_cast<int>(third), 200));
        EXPECT_EQ(multiband.bands[0]->title, "LOW");
        EXPECT_EQ(multiband.bands[1]->title, "MID");
        EXPECT_EQ(multiband.bands[2]->title, "HIGH");
    }
}

// Six parameters give each band its two thresholds; twelve also their ratios; any other count
// of six or more gives two each, from the first six.
TEST_F(DynamicsViewsTest, MultibandBandsTakeTwoOrFourParametersEach)
{
    struct Case
    {
        std::vector<std::string> extras;
        bool ratios;
    };
    auto seven = twoPerBand;
    seven.push_back("LowLowerRatio");
    for (const auto& c : {Case{twoPerBand, false}, Case{fourPerBand, true}, Case{seven, false}})
    {
        SCOPED_TRACE(c.extras.size());
        auto& multiband = placeMultiband(c.extras);
        EXPECT_EQ(multiband.fourPerBand, c.ratios);
        const std::size_t perBand = c.ratios ? 4 : 2;
        for (std::size_t band = 0; band < 3; ++band)
        {
            const auto& shown = *multiband.bands[band];
            EXPECT_EQ(shown.hasRatios, c.ratios);
            EXPECT_EQ(shown.lowerThreshold, entry(c.extras[band * perBand]));
            EXPECT_EQ(shown.upperThreshold, entry(c.extras[band * perBand + 1]));
            EXPECT_EQ(shown.lowerRatio, c.ratios ? entry(c.extras[band * perBand + 2]) : nullptr);
            EXPECT_EQ(shown.upperRatio, c.ratios ? entry(c.extras[band * perBand + 3]) : nullptr);
        }
    }
}

// Each band reads its own two live floats, and only floats its entry has.
TEST_F(DynamicsViewsTest, MultibandBandsReadTheirOwnLiveFloats)
{
    auto& multiband = placeMultiband(twoPerBand);
    multiband.update();
    EXPECT_EQ(multiband.bands[1]->view->cachedMark, -15.0f);
    EXPECT_EQ(multiband.bands[1]->view->cachedLevel, -25.0f);
    EXPECT_EQ(multiband.bands[2]->view->cachedLevel, -35.0f);

    auto& shortOfFloats = placeMultiband(twoPerBand, {10, 10, 450, 340}, "ShortBands");
    EXPECT_NE(shortOfFloats.bands[0]->live, nullptr);
    EXPECT_EQ(shortOfFloats.bands[1]->live, nullptr);
    EXPECT_EQ(shortOfFloats.bands[2]->live, nullptr);
}

// A press takes the upper line when it is above it or within 3 dB of it, else the lower line
// when below it or within 3 dB of it, else both.
TEST_F(DynamicsViewsTest, MultibandPressTakesTheLineItIsNear)
{
    auto& multiband = placeMultiband(twoPerBand);
    auto& view = *multiband.bands[0]->view;
    struct Case
    {
        const char* what;
        float upper;
        float lower;
        float pressDecibels;
        bool upperMoves;
        bool lowerMoves;
    };
    const Case cases[] = {
        {"above the upper", -20.0f, -40.0f, -8.0f, true, false},
        {"just below the upper", -20.0f, -40.0f, -22.0f, true, false},
        {"between the lines", -20.0f, -40.0f, -30.0f, true, true},
        {"just above the lower", -20.0f, -40.0f, -38.0f, false, true},
        {"below the lower", -20.0f, -40.0f, -55.0f, false, true},
        {"near both lines at one level", -30.0f, -30.0f, -31.0f, true, false},
        {"within 3 dB of both, closer to the lower", -30.0f, -34.0f, -32.5f, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        settle("LowUpper", c.upper);
        settle("LowLower", c.lower);
        const juce::Point<int> from{view.getWidth() / 2, yAtDecibels(view, c.pressDecibels)};
        // By 5 dB away from the line that stays: up when the upper moves alone, else down.
        const int fiveDecibels = yAtDecibels(view, -65.0f) - yAtDecibels(view, -60.0f);
        const bool upperAlone = c.upperMoves && !c.lowerMoves;
        mouse.drag(view, from, from + juce::Point<int>(0, upperAlone ? -fiveDecibels : fiveDecibels));
        EXPECT_EQ(std::abs(hostValue("LowUpper") - c.upper) > 1.0f, c.upperMoves);
        EXPECT_EQ(std::abs(hostValue("LowLower") - c.lower) > 1.0f, c.lowerMoves);
        EXPECT_GE(hostValue("LowUpper"), hostValue("LowLower"));
    }
}

TEST_F(DynamicsViewsTest, MultibandLowerLinePushesTheUpperAhead)
{
    auto& multiband = placeMultiband(twoPerBand);
    auto& view = *multiband.bands[1]->view;
    settle("MidUpper", -30.0f);
    settle("MidLower", -40.0f);
    mouse.drag(view, {view.getWidth() / 2, yAtDecibels(view, -41.0f)}, {view.getWidth() / 2, yAtDecibels(view, -21.0f)});
    EXPECT_NEAR(hostValue("MidLower"), -20.0f, 0.5f);
    EXPECT_NEAR(hostValue("MidUpper"), hostValue("MidLower"), 1e-4f);
    // The other bands stay where they were.
    EXPECT_EQ(hostValue("LowLower"), -40.0f);
}

TEST_F(DynamicsViewsTest, MultibandBandRightClickOffersLowerThenUpper)
{
    auto& multiband = placeMultiband(fourPerBand);
    auto& view = *multiband.bands[2]->view;
    mouse.click(view, view.getLocalBounds().getRelativePoint(0.5f, 0.5f), juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    const auto& entries = delegate.requests.front();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "HIGH LOWER");
    EXPECT_EQ(entries[1].title, "HIGH UPPER");
}

// Dimmed, a band keeps its zones and lines but shows no level bar and no mark.
TEST_F(DynamicsViewsTest, DimmedBandShowsNoLevel)
{
    auto& multiband = placeMultiband(twoPerBand);
    multiband.update();
    auto& view = *multiband.bands[0]->view;
    const auto barPixels = [&view] {
        return countPixels(snapshotOf(view), [](juce::Colour c) { return c == MultibandCompressorBandView::barColour; });
    };
    // The zone above the upper line, in the accent's darker shade at 0.4.
    const auto upperZone = UIColours::scaledChannels(multiband.accentColour, UIColours::fiveSevenths);
    EXPECT_GT(barPixels(), 50);
    EXPECT_NEAR(largestAlphaOf(snapshotOf(view), upperZone), 0x66, 2);
    multiband.setDimmed(true);
    EXPECT_TRUE(view.dimmed);
    EXPECT_EQ(barPixels(), 0);
    EXPECT_NEAR(largestAlphaOf(snapshotOf(view), upperZone), 0x66, 2);
}

TEST_F(DynamicsViewsTest, MultibandRepaintsABandOnlyWhenItChanged)
{
    auto& multiband = placeMultiband(twoPerBand);
    multiband.update();
    PaintCounter low(*multiband.bands[0]->view);
    multiband.update();
    EXPECT_EQ(low.paintsSinceLastCall(), 0);

    processor->automate("LowUpper", -10.0f);
    multiband.update();
    EXPECT_TRUE(low.paintsSoon());
    EXPECT_EQ(multiband.bands[0]->view->values[MultibandCompressorBandView::upperThreshold], -10.0f);
}
} // namespace
