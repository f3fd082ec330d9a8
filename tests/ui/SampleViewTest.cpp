#include "PathElements.h"
#include "SampleDisplayTestSupport.h"
#include "SampleFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
using namespace ui_test;

// The display in a frame of 800 x 200 pixels; the data stays with the test.
class SampleViewTest : public SampleDisplayTest
{
protected:
    SampleViewTest() { placeContainer({0, 0, 808, 216}); }

    void show(std::vector<float>& left, std::vector<float>& right)
    {
        const std::array<const float*, 2> channels{left.data(), right.data()};
        view().showSample(channels.data(), 2, static_cast<std::int64_t>(left.size()));
        container->update();
    }

    // Frame-relative pointer positions, pressed, moved once and released.
    void zoomDrag(juce::Point<float> from, juce::Point<float> to)
    {
        auto& frame = view();
        const auto at = [&frame](juce::Point<float> p) {
            return juce::Point<int>(static_cast<int>(p.x * static_cast<float>(frame.getWidth())),
                                    static_cast<int>(p.y * static_cast<float>(frame.getHeight())));
        };
        mouse.press(frame, at(from), juce::ModifierKeys::leftButtonModifier);
        mouse.moveTo(frame, at(to), juce::ModifierKeys::leftButtonModifier);
        mouse.release(frame, at(to));
    }

    float zoom() { return view().contentArea.getWidth(); }
    float offset() { return view().contentArea.getX(); }

    void resetZoom()
    {
        view().zoomResetRequested = true;
        container->update();
    }
};

TEST_F(SampleViewTest, FrameIsEightHundredPixelsWide)
{
    ASSERT_EQ(view().getWidth(), 800);
    ASSERT_EQ(view().getHeight(), 200);
}

// Up zooms out, down zooms in, by three zooms per frame height, never below 1 nor above 10.
TEST_F(SampleViewTest, VerticalDragsZoomWithinOneToTen)
{
    zoomDrag({0.5f, 1.0f}, {0.5f, 0.0f});
    EXPECT_FLOAT_EQ(zoom(), 1.0f);
    EXPECT_FLOAT_EQ(offset(), 0.0f);

    zoomDrag({0.5f, 0.0f}, {0.5f, 1.0f / 3.0f});
    EXPECT_NEAR(zoom(), 2.0f, 0.02f);
    EXPECT_EQ(view().window->getWidth(), static_cast<int>(800.0f * zoom()));

    // Relative to the zoom: a full height down from 2 gives 8, the next stops at 10.
    zoomDrag({0.5f, 0.0f}, {0.5f, 1.0f});
    EXPECT_NEAR(zoom(), 8.0f, 0.1f);
    zoomDrag({0.5f, 0.0f}, {0.5f, 1.0f});
    EXPECT_FLOAT_EQ(zoom(), 10.0f);
    zoomDrag({0.5f, 0.0f}, {0.5f, 0.5f});
    EXPECT_FLOAT_EQ(zoom(), 10.0f);
}

// The content point under the pointer stays under it while zooming.
TEST_F(SampleViewTest, ZoomTurnsAboutThePointer)
{
    for (const float x : {0.5f, 0.2f, 0.9f})
    {
        resetZoom();
        zoomDrag({x, 0.0f}, {x, 0.5f});
        ASSERT_GT(zoom(), 2.0f);
        const float contentFractionUnderPointer = (x - offset()) / zoom();
        EXPECT_NEAR(contentFractionUnderPointer, x, 0.002f) << x;
        EXPECT_NEAR(waveform(0).visibleStart, -offset() / zoom(), 1e-6f);
        EXPECT_NEAR(waveform(0).visibleEnd, (1.0f - offset()) / zoom(), 1e-6f);
    }
}

// At zoom 4 the content covers the frame whatever the sideways drag: offsets stay in -3..0.
TEST_F(SampleViewTest, PanningKeepsTheContentOverTheFrame)
{
    zoomDrag({0.0f, 0.0f}, {0.0f, 1.0f});
    ASSERT_NEAR(zoom(), 4.0f, 1e-4f);
    ASSERT_FLOAT_EQ(offset(), 0.0f);
    const auto panned = [this](float from, float to) {
        zoomDrag({from, 0.5f}, {to, 0.5f});
        EXPECT_NEAR(zoom(), 4.0f, 1e-4f);
        EXPECT_GE(offset(), -3.0f);
        EXPECT_LE(offset(), 0.0f);
        return offset();
    };
    EXPECT_NEAR(panned(0.99f, 0.0f), -0.99f, 1e-5f);
    EXPECT_NEAR(panned(0.99f, 0.49f), -1.49f, 1e-5f);
    EXPECT_FLOAT_EQ(panned(0.99f, 0.0f), -2.48f);
    EXPECT_FLOAT_EQ(panned(0.99f, 0.0f), -3.0f);
    EXPECT_FLOAT_EQ(waveform(0).visibleEnd, 1.0f);
    EXPECT_FLOAT_EQ(waveform(0).visibleStart, 0.75f);
    EXPECT_NEAR(panned(0.0f, 0.99f), -2.01f, 1e-5f);
    for (int drag = 0; drag < 3; ++drag)
        panned(0.0f, 0.99f);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
    EXPECT_FLOAT_EQ(waveform(0).visibleStart, 0.0f);
}

TEST_F(SampleViewTest, TheZoomAnchorShowsOnlyWhileDragging)
{
    auto& controls = *view().window->controls;
    mouse.press(view(), {300, 10}, juce::ModifierKeys::leftButtonModifier);
    EXPECT_TRUE(controls.showAnchor);
    EXPECT_NEAR(controls.anchor, 300.0f / 800.0f, 1e-6f);
    mouse.release(view(), {300, 10});
    EXPECT_FALSE(controls.showAnchor);
    // Other buttons do nothing.
    mouse.press(view(), {300, 10}, juce::ModifierKeys::rightButtonModifier);
    EXPECT_FALSE(controls.showAnchor);
    mouse.release(view(), {300, 10});
}

struct EnvelopeCase
{
    std::int64_t samples;
    float visibleStart;
    float visibleEnd;
};

// Sample i holds i: every window's minimum and maximum are the first and last sample it covers,
// so they tell where it lies. The data has exactly the sample's length, so that a window reaching
// past either end reads memory the address sanitizer guards.
TEST_F(SampleViewTest, EveryEnvelopeWindowStaysInsideTheSample)
{
    const EnvelopeCase cases[] = {{1600, 0.0f, 1.0f},   {1601, 0.0f, 1.0f},    {9999, 0.0f, 1.0f},
                                  {99999, 0.9f, 1.0f},  {123457, 0.0f, 0.1f},  {48000, 0.37f, 0.83f},
                                  {48001, 0.9f, 1.0f},  {1000003, 0.0f, 1.0f}};
    for (const auto& c : cases)
        for (const bool reversed : {false, true})
        {
            std::vector<float> ramp(static_cast<std::size_t>(c.samples));
            std::iota(ramp.begin(), ramp.end(), 0.0f);
            SampleWaveform waveform;
            waveform.samples = ramp.data();
            waveform.sampleCount = c.samples;
            waveform.visibleStart = c.visibleStart;
            waveform.visibleEnd = c.visibleEnd;
            waveform.reversed = reversed;
            waveform.computeEnvelope();
            ASSERT_FALSE(waveform.interpolated) << c.samples;

            const auto count = static_cast<float>(c.samples);
            const float perPoint = (c.visibleEnd - c.visibleStart) * count / static_cast<float>(SampleWaveform::maxPoints);
            for (std::size_t i = 0; i < SampleWaveform::maxPoints; ++i)
            {
                ASSERT_GE(waveform.lower[i], 0.0f) << c.samples << " point " << i;
                ASSERT_LE(waveform.upper[i], count - 1.0f) << c.samples << " point " << i;
                ASSERT_LE(waveform.upper[i] - waveform.lower[i] + 1.0f, perPoint * 1.0001f) << c.samples;
            }
            // The part in view, in sample positions, from the left edge of the display to the
            // right: back to front when reversed.
            const float leftEdge = reversed ? count * (1.0f - c.visibleStart) : count * c.visibleStart;
            const float rightEdge = reversed ? count * (1.0f - c.visibleEnd) : count * c.visibleEnd;
            const std::size_t last = SampleWaveform::maxPoints - 1;
            const float tolerance = perPoint + 1.0f;
            if (reversed)
            {
                EXPECT_NEAR(waveform.upper[0], leftEdge - 1.0f, tolerance) << c.samples;
                EXPECT_NEAR(waveform.lower[last], rightEdge, tolerance) << c.samples;
            }
            else
            {
                EXPECT_NEAR(waveform.lower[0], leftEdge, tolerance) << c.samples;
                EXPECT_NEAR(waveform.upper[last], rightEdge - 1.0f, tolerance) << c.samples;
            }
        }
}

// However long the sample, the outline has two points per envelope point and no more.
TEST_F(SampleViewTest, ALongSampleDrawsFromABoundedNumberOfPoints)
{
    std::vector<float> left(3'000'000);
    std::vector<float> right(3'000'000);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        left[i] = std::sin(0.001f * static_cast<float>(i));
        right[i] = -left[i];
    }
    show(left, right);
    const auto snapshot = snapshotOf(view());
    const auto elements = elementsOf(waveform(0).path);
    EXPECT_EQ(elements.size(), 2 * static_cast<std::size_t>(SampleWaveform::maxPoints) + 1);
    EXPECT_FALSE(waveform(0).interpolated);
    EXPECT_GT(largestAlphaOf(snapshot, UIColours::lightNeutral), 0);
}

// Under two samples per point the outline is one interpolated line, drawn without a fill.
TEST_F(SampleViewTest, FewSamplesInViewDrawOneInterpolatedLine)
{
    std::vector<float> left(400, 0.5f);
    std::vector<float> right(400, -0.5f);
    show(left, right);
    EXPECT_TRUE(waveform(0).interpolated);
    const auto snapshot = snapshotOf(waveform(0));
    const auto elements = elementsOf(waveform(0).path);
    EXPECT_EQ(elements.size(), static_cast<std::size_t>(SampleWaveform::maxPoints));
    EXPECT_EQ(elements.back().kind, PathElement::line);
    // A line of one pixel, no filled body.
    const int coloured = countPixels(snapshot, [](juce::Colour c) { return c.getAlpha() > 0; });
    EXPECT_GT(coloured, 800);
    EXPECT_LT(coloured, 800 * 3);
}

// The reversed display starts with the last sample at its left edge.
TEST_F(SampleViewTest, ReversedDisplayStartsAtTheEndOfTheSample)
{
    std::vector<float> left(400);
    std::iota(left.begin(), left.end(), 0.0f);
    std::vector<float> right = left;
    show(left, right);
    EXPECT_FLOAT_EQ(waveform(0).upper[0], 0.0f);
    processor.automate("Reverse", 1.0f);
    container->update();
    EXPECT_FLOAT_EQ(waveform(0).upper[0], 399.0f);
    EXPECT_FLOAT_EQ(waveform(1).upper[SampleWaveform::maxPoints - 1], 0.5f);
}

// Markers stand at their fractions of the whole sample: start and region start open to the right
// of their place, the end marker to its left.
TEST_F(SampleViewTest, MarkersStandAtTheirPositions)
{
    view().setStartPosition(0.25f);
    view().setEndPosition(0.75f);
    view().setRegionStart(0.5f);
    EXPECT_EQ(marker(SampleControlView::startMarker).getBounds(), juce::Rectangle<int>(200, 0, 7, 200));
    EXPECT_EQ(marker(SampleControlView::endMarker).getBounds(), juce::Rectangle<int>(593, 0, 7, 200));
    EXPECT_EQ(marker(SampleControlView::regionStartMarker).getBounds(), juce::Rectangle<int>(400, 0, 7, 200));

    // Zoomed in, the markers keep their place in the sample.
    zoomDrag({0.0f, 0.0f}, {0.0f, 1.0f / 3.0f});
    ASSERT_NEAR(zoom(), 2.0f, 0.02f);
    const int windowWidth = view().window->getWidth();
    EXPECT_EQ(marker(SampleControlView::startMarker).getX(), static_cast<int>(0.25f * static_cast<float>(windowWidth)));
}

TEST_F(SampleViewTest, ReadHeadsAndGrainsDrawAtTheirPositions)
{
    auto& heads = *view().window->readHeads;
    heads.heads = {{0.25f, 1.0f}, {0.75f, 0.0f}};
    heads.grains = {{1, 0.5f, 0.0f, 1.0f}};
    const auto image = snapshotOf(heads);
    const auto whiteAt = [&image](int x, int y) { return image.getPixelAt(x, y).getAlpha() > 100; };
    EXPECT_TRUE(whiteAt(200, 10));
    EXPECT_TRUE(whiteAt(200, 190));
    // A head of opacity 0 shows nothing.
    EXPECT_FALSE(whiteAt(600, 10));
    // The grain: a dot of 10 lines in the middle of the second channel's row.
    EXPECT_TRUE(whiteAt(400, 150));
    EXPECT_TRUE(whiteAt(403, 150));
    EXPECT_FALSE(whiteAt(400, 50));
    EXPECT_FALSE(whiteAt(410, 150));
}

TEST_F(SampleViewTest, FilePatternsNameEveryReadableFormat)
{
    const auto patterns = juce::StringArray::fromTokens(view().audioFilePatterns(), ",", "");
    for (const auto* pattern : {"*.wav", "*.aiff", "*.aif", "*.flac", "*.ogg"})
        EXPECT_TRUE(patterns.contains(pattern)) << pattern;
}

// Open file descriptors of this process.
int openFiles()
{
    return juce::File("/proc/self/fd").getNumberOfChildFiles(juce::File::findFilesAndDirectories);
}

// A file dragged over the display and taken away again is not opened, and nothing of it stays.
TEST_F(SampleViewTest, AHoverWithoutADropLeavesNothingBehind)
{
    TemporaryFolder folder;
    const auto file = sample_files::writeWav(folder.get().getChildFile("hover.wav"), sample_files::ramps(2, 4800));
    auto& peer = *window.getPeer();
    const auto over = window.getLocalPoint(&view(), juce::Point<int>(400, 100));
    const juce::ComponentPeer::DragInfo drag{juce::StringArray(file.getFullPathName()), {}, over};

    const int filesBefore = openFiles();
    for (int hover = 0; hover < 3; ++hover)
    {
        EXPECT_TRUE(peer.handleDragMove(drag));
        EXPECT_TRUE(view().dragOver);
        EXPECT_EQ(openFiles(), filesBefore);
        peer.handleDragExit(drag);
        EXPECT_FALSE(view().dragOver);
    }
    EXPECT_EQ(openFiles(), filesBefore);
    EXPECT_FALSE(container->loader->isLoading());
    EXPECT_EQ(waveform(0).samples, nullptr);
}

TEST_F(SampleViewTest, WithoutAFileHandlerEveryFileDragIsRefused)
{
    view().fileHandler = nullptr;
    EXPECT_FALSE(view().isInterestedInFileDrag(juce::StringArray("/tmp/any.wav")));
    const auto over = window.getLocalPoint(&view(), juce::Point<int>(400, 100));
    EXPECT_FALSE(window.getPeer()->handleDragMove({juce::StringArray("/tmp/any.wav"), {}, over}));
    EXPECT_FALSE(view().dragOver);
}
} // namespace
