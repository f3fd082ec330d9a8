/*
 * Tests ButtonLookAndFeel by painting a real toggle, alone with snapshotOf or inside a large
 * editor window, and a throwaway TextButton through drawButtonBackground, then reading pixels
 * back. Each test flips the look-and-feel's public switches, and they stay set for the rest of
 * that test, so the order of steps inside a test matters.
 */
#include "UITestSupport.h"
#include "ui/lookandfeel/ButtonLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using ui_test::largestAlphaOf;
using ui_test::snapshotOf;

const juce::Colour white{0xffffffff};

class ButtonLookAndFeelTest : public testing::Test
{
protected:
    ButtonLookAndFeelTest()
    {
        // The fixture attaches lookAndFeel here and detaches it in the destructor, so the toggle
        // holds no pointer to lookAndFeel while the members are torn down.
        toggle.setLookAndFeel(&lookAndFeel);
        // The symbol tests measure against this size: a centred 24-pixel square sits at (100 − 24)
        // / 2 = 38 and (40 − 24) / 2 = 8.
        toggle.setSize(100, 40);
    }
    ~ButtonLookAndFeelTest() override { toggle.setLookAndFeel(nullptr); }

    // Into an editor 1000 pixels high: readable captions and lines several pixels wide.
    void showInLargeEditor()
    {
        window = std::make_unique<ui_test::EditorWindow>(1000, 1000);
        window->addAndMakeVisible(toggle);
    }

    // Paints only the background of a 60 by 20 button into a transparent image and samples its
    // centre pixel (30, 10); the tests expect the accent or white there, so the red passed in does
    // not set the fill.
    juce::Colour backgroundPixel(bool highlighted, bool down)
    {
        juce::TextButton button("OK");
        button.setSize(60, 20);
        juce::Image image(juce::Image::ARGB, 60, 20, true);
        juce::Graphics g(image);
        lookAndFeel.drawButtonBackground(g, button, juce::Colours::red, highlighted, down);
        return image.getPixelAt(30, 10);
    }

    ButtonLookAndFeel lookAndFeel;
    juce::ToggleButton toggle;
    // Declared last, so it is destroyed first, before the toggle it holds as a child.
    std::unique_ptr<ui_test::EditorWindow> window;
};

TEST_F(ButtonLookAndFeelTest, CaptionsOfTogglesWithoutTextAndCutCaptions)
{
    struct Case
    {
        const char* text;
        bool on;
        int limit;
        const char* caption;
    };
    // Empty text falls back to ON or OFF by state; a limit of 3 cuts "Feedback" to "Fee", while 0,
    // −1 and 8, the text's own length, leave it whole.
    const Case cases[] = {
        {"", true, -1, "ON"},          {"", false, -1, "OFF"},        {"Feedback", true, 3, "Fee"},
        {"Feedback", true, 0, "Feedback"}, {"Feedback", true, -1, "Feedback"}, {"Feedback", true, 8, "Feedback"},
    };
    for (const auto& c : cases)
    {
        toggle.setButtonText(c.text);
        lookAndFeel.maxCaptionLength = c.limit;
        EXPECT_EQ(lookAndFeel.captionFor(toggle, c.on), c.caption) << c.text << " " << c.limit;
    }

    // A character of several bytes counts as one.
    toggle.setButtonText(juce::String::fromUTF8("\xc3\x9c" "ber"));
    lookAndFeel.maxCaptionLength = 2;
    // The limit counts characters, so two characters survive although the first takes two bytes.
    EXPECT_EQ(lookAndFeel.captionFor(toggle, true), juce::String::fromUTF8("\xc3\x9c" "b"));
}

TEST_F(ButtonLookAndFeelTest, PillBackgroundDownBeatsHighlightedAndDimmingAppliesToBoth)
{
    EXPECT_EQ(backgroundPixel(false, false), UIColours::accent);
    // Two sevenths of the way to white.
    EXPECT_EQ(backgroundPixel(true, false), juce::Colour(72, 204, 250));
    // Down wins over highlight: both down cases give white.
    EXPECT_EQ(backgroundPixel(true, true), white);
    EXPECT_EQ(backgroundPixel(false, true), white);

    // Dimming stays on for both checks below and lowers alpha to 0x66 for a down pill and a plain
    // one alike.
    lookAndFeel.dimmed = true;
    EXPECT_EQ(backgroundPixel(true, true).getAlpha(), 0x66);
    EXPECT_EQ(backgroundPixel(false, false).getAlpha(), 0x66);
}

TEST_F(ButtonLookAndFeelTest, OffToggleWithoutOutlineOrGradientHasNoBody)
{
    // No caption either: a symbol name that draws nothing.
    lookAndFeel.drawSymbol = true;
    toggle.setButtonText("nothing");
    lookAndFeel.outline = false;
    EXPECT_EQ(ui_test::countPixels(snapshotOf(toggle), [](juce::Colour c) { return c.getAlpha() != 0; }), 0);

    lookAndFeel.outline = true;
    EXPECT_GT(ui_test::countPixels(snapshotOf(toggle), [](juce::Colour c) { return c.getAlpha() != 0; }), 100);
}

TEST_F(ButtonLookAndFeelTest, OnToggleFillsItsBodyInTheAccentWithABlackCaption)
{
    showInLargeEditor();
    toggle.setToggleState(true, juce::dontSendNotification);
    lookAndFeel.accentColour = juce::Colour(0xff54bd61);
    const auto image = snapshotOf(toggle);
    EXPECT_EQ(image.getPixelAt(2, 2), juce::Colour(0xff54bd61));
    EXPECT_GT(ui_test::countPixels(image, [](juce::Colour c) { return c == juce::Colour(0xff000000); }), 5);

    lookAndFeel.squareBody = true;
    const auto square = snapshotOf(toggle);
    // The square body leaves (2, 2) empty yet covers (32, 2), so it is narrower than the 100-pixel
    // toggle.
    EXPECT_EQ(square.getPixelAt(2, 2).getAlpha(), 0);
    EXPECT_EQ(square.getPixelAt(32, 2), juce::Colour(0xff54bd61));
}

TEST_F(ButtonLookAndFeelTest, PowerSymbolOfA100By40ButtonSitsInACentred24PixelSquare)
{
    lookAndFeel.powerSymbol = true;
    lookAndFeel.drawSymbol = true;
    toggle.setToggleState(true, juce::dontSendNotification);
    const auto image = snapshotOf(toggle);

    juce::Rectangle<int> drawn;
    // Grows a bounding box over every pixel above alpha 0x40, so faint antialiased edges do not
    // widen it; the first such pixel starts the box because drawn begins empty.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt(x, y).getAlpha() > 0x40)
                drawn = drawn.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : drawn.getUnion({x, y, 1, 1});
    EXPECT_NEAR(drawn.getX(), 38, 1);
    EXPECT_NEAR(drawn.getRight(), 62, 1);
    EXPECT_NEAR(drawn.getY(), 8, 1);
    EXPECT_NEAR(drawn.getBottom(), 32, 1);
    EXPECT_EQ(largestAlphaOf(image, UIColours::accent), 0xff);

    // Off: the accent at the dimmed alpha.
    toggle.setToggleState(false, juce::dontSendNotification);
    EXPECT_EQ(largestAlphaOf(snapshotOf(toggle), UIColours::accent), 0x66);
}

TEST_F(ButtonLookAndFeelTest, NamedSymbolsAreWhiteAndDimToTheDimmedAlpha)
{
    showInLargeEditor();
    lookAndFeel.drawSymbol = true;
    lookAndFeel.outline = false;
    toggle.setButtonText("sqr");
    EXPECT_EQ(largestAlphaOf(snapshotOf(toggle), white), 0xff);

    lookAndFeel.dimmed = true;
    EXPECT_EQ(largestAlphaOf(snapshotOf(toggle), white), 0x66);
}

TEST_F(ButtonLookAndFeelTest, RecordSymbolShowsADiscWhenOffAndAStopSquareWhenOn)
{
    lookAndFeel.recordSymbol = true;
    lookAndFeel.drawSymbol = true;
    // Region: a 20-pixel square at (40, 10); the disc is round, the stop square is not.
    const juce::Colour red(0xffff0000);
    auto image = snapshotOf(toggle);
    EXPECT_EQ(image.getPixelAt(50, 20), red);
    // (42, 12) lies two pixels in from the region's corner, outside the round disc.
    EXPECT_NE(image.getPixelAt(42, 12), red);

    toggle.setToggleState(true, juce::dontSendNotification);
    image = snapshotOf(toggle);
    EXPECT_EQ(image.getPixelAt(50, 20), red);
    EXPECT_EQ(image.getPixelAt(45, 15), red);
    // The stop square is smaller than the region, so that corner pixel stays clear.
    EXPECT_NE(image.getPixelAt(42, 12), red);
}
} // namespace
