/*
 * Renders buttons under the preset-button and app-name look-and-feels into snapshots and checks
 * fonts, corner, outline, fill and text colours pixel by pixel. Shelled attaches a look-and-feel
 * to a stock button for the button's lifetime. Each test isolates one part of the drawing by
 * making the other colours transparent black.
 */
#include "UITestSupport.h"
#include "ui/lookandfeel/AppNameButtonLookAndFeel.h"
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using ui_test::snapshotOf;

const juce::Colour white{0xffffffff};
const juce::Colour transparentBlack{0x00000000};

// The look-and-feel is declared before the Shelled button in every test, so it outlives the button
// that points at it.
template <typename ButtonType>
class Shelled : public ButtonType
{
public:
    // The caption goes to ButtonType's own constructor; TextButton and ToggleButton both take a
    // String.
    explicit Shelled(juce::LookAndFeel& look, juce::String caption = {}) : ButtonType(std::move(caption))
    {
        this->setLookAndFeel(&look);
    }
    // Resets the button to the default look before it goes, so the look-and-feel is not left set
    // on it.
    ~Shelled() override { this->setLookAndFeel(nullptr); }
};

TEST(PresetButtonLookAndFeelTest, ThirtyPixelTextButtonHasCornerSevenTwoPixelOutlineAndTwentyOnePixelText)
{
    PresetButtonLookAndFeel lookAndFeel;
    Shelled<juce::TextButton> button(lookAndFeel);
    button.setSize(100, 30);
    // 21 is seven tenths of the 30-pixel height.
    EXPECT_FLOAT_EQ(lookAndFeel.getTextButtonFont(button, 30).getHeight(), 21.0f);
    EXPECT_EQ(lookAndFeel.getTextButtonFont(button, 30).getTypefaceName(), "Oswald");

    // Here the outline follows textColourOnId, so making it transparent leaves only the red body
    // to check.
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xffff0000));
    button.setColour(juce::TextButton::textColourOnId, transparentBlack);
    const auto body = snapshotOf(button);
    // Corner size 7 leaves (1, 1) outside the body and (3, 3) inside.
    EXPECT_LT(body.getPixelAt(1, 1).getAlpha(), 0x40);
    EXPECT_EQ(body.getPixelAt(3, 3), juce::Colour(0xffff0000));

    button.setColour(juce::TextButton::buttonColourId, transparentBlack);
    button.setColour(juce::TextButton::textColourOnId, white);
    const auto outline = snapshotOf(button);
    // Thickness 2 centred on the edge: one whole pixel inside it, nothing two pixels in.
    EXPECT_EQ(outline.getPixelAt(50, 0), white);
    EXPECT_EQ(outline.getPixelAt(50, 2).getAlpha(), 0);
}

TEST(PresetButtonLookAndFeelTest, DisabledButtonOutlineAtFiveSeventhsAndDisabledToggleUnchanged)
{
    PresetButtonLookAndFeel lookAndFeel;
    Shelled<juce::TextButton> button(lookAndFeel);
    button.setSize(100, 30);
    button.setColour(juce::TextButton::buttonColourId, transparentBlack);
    button.setColour(juce::TextButton::textColourOnId, white);
    button.setEnabled(false);
    // White outline at five sevenths: 255 x 5/7 = 182.1, stored as 182.
    EXPECT_EQ(snapshotOf(button).getPixelAt(50, 0), juce::Colour(182, 182, 182));

    Shelled<juce::ToggleButton> toggle(lookAndFeel, "A");
    toggle.setSize(100, 30);
    // A toggle's outline follows textColourOffId rather than the on colour.
    toggle.setColour(juce::TextButton::textColourOffId, white);
    const auto enabled = snapshotOf(toggle);
    toggle.setEnabled(false);
    const auto disabled = snapshotOf(toggle);
    // ASSERT stops at the first differing pixel instead of reporting up to 3000 failures.
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(enabled.getPixelAt(x, y), disabled.getPixelAt(x, y)) << x << "," << y;
}

TEST(PresetButtonLookAndFeelTest, ToggleOutlineOnlyWhenItsColourIsNotTransparentBlack)
{
    PresetButtonLookAndFeel lookAndFeel;
    Shelled<juce::ToggleButton> toggle(lookAndFeel);
    toggle.setSize(100, 30);
    toggle.setColour(juce::TextButton::buttonColourId, transparentBlack);
    toggle.setColour(juce::TextButton::textColourOffId, transparentBlack);
    // With every colour transparent and no caption, not one pixel may be drawn.
    EXPECT_EQ(ui_test::countPixels(snapshotOf(toggle), [](juce::Colour c) { return c.getAlpha() != 0; }), 0);

    toggle.setColour(juce::TextButton::textColourOffId, juce::Colour(0xff00ff00));
    // Over 100 visible pixels shows that the outline appears once its colour is opaque.
    EXPECT_GT(ui_test::countPixels(snapshotOf(toggle), [](juce::Colour c) { return c.getAlpha() != 0; }), 100);
}

TEST(PresetButtonLookAndFeelTest, LabelsAndHoveredBodies)
{
    PresetButtonLookAndFeel lookAndFeel;
    juce::Label label;
    label.setSize(100, 25);
    // A 25-pixel label gets a 20-pixel font, four fifths of its height.
    EXPECT_FLOAT_EQ(lookAndFeel.getLabelFont(label).getHeight(), 20.0f);

    Shelled<juce::TextButton> button(lookAndFeel);
    button.setSize(100, 30);
    button.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff1b1b1b));
    juce::Image image(juce::Image::ARGB, 100, 30, true);
    juce::Graphics g(image);
    // Called directly, highlighted but not down, so the hovered fill is measured without moving a
    // mouse.
    lookAndFeel.drawButtonBackground(g, button, {}, true, false);
    // 2/27 of the way to white: 255 - 228 x 0.9259259 = 43.9.
    EXPECT_EQ(image.getPixelAt(50, 15), juce::Colour(43, 43, 43));
}

TEST(AppNameButtonLookAndFeelTest, NameInWhiteAboveTheVersionInTheAccent)
{
    // Both texts are static and checked before anything is drawn.
    EXPECT_EQ(AppNameButtonLookAndFeel::productName(), "ZEFRIN Chorus");
    EXPECT_EQ(AppNameButtonLookAndFeel::versionText(), "v1.6.0");

    AppNameButtonLookAndFeel lookAndFeel;
    Shelled<juce::TextButton> button(lookAndFeel);
    button.setSize(200, 60);
    button.setColour(juce::TextButton::buttonColourId, transparentBlack);
    button.setColour(juce::TextButton::textColourOnId, transparentBlack);
    const auto image = snapshotOf(button);
    // Rows 30 to 39 belong to neither region, which leaves a gap between the name and version
    // lines.
    const auto top = image.getClippedImage({0, 0, 200, 30});
    const auto bottom = image.getClippedImage({0, 40, 200, 20});
    EXPECT_GT(ui_test::countPixels(top, [](juce::Colour c) { return c == juce::Colour(0xffffffff); }), 20);
    EXPECT_GT(ui_test::countPixels(bottom, [](juce::Colour c) { return c == UIColours::accent; }), 5);
    // No accent in the top region shows the version text is drawn only below.
    EXPECT_EQ(ui_test::countPixels(top, [](juce::Colour c) { return c == UIColours::accent; }), 0);
}
} // namespace
