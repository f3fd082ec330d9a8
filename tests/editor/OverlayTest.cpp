/*
 * Tests the overlay base and the alert overlay in a shown window, using simulated clicks. It
 * covers which clicks hide an overlay, how the opacity sets the box's alpha and painted colour,
 * and how the alert lays out, shows and dismisses its message.
 */
#include "OverlayTestSupport.h"
#include "editor/AlertOverlay.h"
#include "editor/Overlay.h"

#include <gtest/gtest.h>

namespace
{
using namespace overlay_test;

// An overlay whose content box is smaller than itself, as the control editor's is.
class InsetOverlay : public Overlay
{
public:
    InsetOverlay() : Overlay(0.95f) {}
    // The content spans x 100 to 299 and y 50 to 149, so the edge cases below fall just inside at
    // x = 100 and y = 50, and just outside at x = 300 and y = 150.
    void resized() override { contentRectangle = {100, 50, 200, 100}; }
};

struct EdgeCase
{
    const char* name;
    juce::Point<int> position;
    bool staysVisible;
};

class OverlayEdgeTest : public testing::TestWithParam<EdgeCase>
{
};

TEST_P(OverlayEdgeTest, HidesOnlyOnClicksOutsideItsContent)
{
    InsetOverlay overlay;
    Stage stage(overlay);
    stage.mouse.click(overlay, GetParam().position);
    EXPECT_EQ(overlay.isVisible(), GetParam().staysVisible);
}

INSTANTIATE_TEST_SUITE_P(Edges, OverlayEdgeTest,
                         testing::Values(EdgeCase{"LeftEdge", {100, 80}, true}, EdgeCase{"TopEdge", {150, 50}, true},
                                         EdgeCase{"Inside", {299, 149}, true},
                                         EdgeCase{"RightEdge", {300, 80}, false},
                                         EdgeCase{"BottomEdge", {150, 150}, false},
                                         EdgeCase{"FarOutside", {10, 10}, false}),
                         CaseName());

// The box over a white backdrop: alpha a of 0x1d over 255 gives 255 - a (255 - 0x1d) / 255.
TEST(OverlayTest, BoxAlphaFollowsTheOpacity)
{
    // Alpha is the opacity scaled to 255 and clamped: 0.85 x 255 = 216.75 gives 0xd9, while -1 and
    // 2 clamp to 0 and 255.
    for (const auto& [opacity, alpha] : {std::pair{0.85f, 0xd9}, {0.95f, 0xf2}, {-1.0f, 0}, {2.0f, 255}})
    {
        Overlay overlay(opacity);
        EXPECT_EQ(overlay.getBoxColour().getAlpha(), alpha) << opacity;

        overlay.setBounds(0, 0, 200, 100);
        juce::Image image(juce::Image::ARGB, 200, 100, true);
        {
            juce::Graphics g(image);
            g.fillAll(juce::Colours::white);
            overlay.paintEntireComponent(g, true);
        }
        // For 0xf2: 242 x 226 + 127 = 54819, which integer-divides by 255 to 214, so red is 41;
        // alpha 0 leaves the white 255, and alpha 255 gives 0x1d.
        const int expected = 255 - (alpha * (255 - 0x1d) + 127) / 255;
        EXPECT_NEAR(image.getPixelAt(100, 50).getRed(), expected, 1) << opacity;
    }
}

TEST(AlertOverlayTest, ShowsItsTextAndAnyClickHidesIt)
{
    AlertOverlay alert;
    Stage stage(alert);
    // The stage has already shown the alert, so it is hidden first to prove that setText shows it
    // again.
    alert.setVisible(false);

    alert.setText("Preset folder missing");
    EXPECT_TRUE(alert.isVisible());
    EXPECT_EQ(alert.messageLabel.getText(), "Preset folder missing");
    EXPECT_EQ(alert.messageLabel.getBounds(), alert.getLocalBounds());
    // With the 298-pixel overlay height this is 23.84 pixels.
    EXPECT_NEAR(alert.messageLabel.getFont().getHeight(), 0.08f * overlayHeight, 0.01f);

    const auto image = snapshotOf(alert);
    EXPECT_GT(ui_test::countPixels(image, [](juce::Colour c) { return c.getBrightness() > 0.9f; }), 50);

    // On the message itself, which covers the whole overlay.
    stage.mouse.clickCentre(alert);
    EXPECT_FALSE(alert.isVisible());
    // Even empty text makes the alert visible again.
    alert.setText({});
    EXPECT_TRUE(alert.isVisible());
    stage.mouse.click(alert, {0, 0});
    EXPECT_FALSE(alert.isVisible());
}

TEST(AlertOverlayTest, MessageFontFollowsTheHeight)
{
    AlertOverlay alert;
    alert.setBounds(0, 0, 400, 500);
    // 0.08 of the 500-pixel height is 40.
    EXPECT_NEAR(alert.messageLabel.getFont().getHeight(), 40.0f, 0.01f);
}
} // namespace
