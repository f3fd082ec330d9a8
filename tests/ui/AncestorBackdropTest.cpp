#include "ui/framework/containers/AncestorBackdrop.h"

#include <gtest/gtest.h>

namespace
{
// Left half red, right half blue, or all green once wider than 100: what it draws depends on its
// width and on where in it one looks.
class SplitPanel : public juce::Component
{
public:
    void paint(juce::Graphics& g) override
    {
        ++paints;
        if (getWidth() > 100)
        {
            g.fillAll(juce::Colours::green);
            return;
        }
        g.setColour(juce::Colours::red);
        g.fillRect(0, 0, getWidth() / 2, getHeight());
        g.setColour(juce::Colours::blue);
        g.fillRect(getWidth() / 2, 0, getWidth() - getWidth() / 2, getHeight());
    }
    int paints = 0;
};

class AncestorBackdropTest : public testing::Test
{
protected:
    AncestorBackdropTest()
    {
        top.setOpaque(true);
        top.setBounds(0, 0, 200, 100);
        top.addAndMakeVisible(panel);
        panel.setBounds(20, 10, 100, 50);
        panel.addAndMakeVisible(owner);
        // Straddles the panel's halves: columns 40..49 red, 50..59 blue.
        owner.setBounds(40, 5, 20, 10);
    }

    juce::Colour at(const juce::Image& image, int x) const { return image.getPixelAt(x, 2); }

    SplitPanel top;
    SplitPanel panel;
    juce::Component owner;
    AncestorBackdrop backdrop;
};

TEST_F(AncestorBackdropTest, ShowsWhatTheParentDrawsBeneathTheOwner)
{
    const auto& image = backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack);
    ASSERT_EQ(image.getBounds(), owner.getLocalBounds());
    EXPECT_EQ(at(image, 0), juce::Colours::red);
    EXPECT_EQ(at(image, 9), juce::Colours::red);
    EXPECT_EQ(at(image, 10), juce::Colours::blue);
}

TEST_F(AncestorBackdropTest, StopsAtTheNearestOpaqueAncestor)
{
    // top is opaque and green-or-split itself; the panel (not opaque) paints over it.
    backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack);
    EXPECT_EQ(top.paints, 1);
    panel.setOpaque(true);
    backdrop.invalidate();
    backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack);
    EXPECT_EQ(top.paints, 1);
    EXPECT_EQ(panel.paints, 2);
}

TEST_F(AncestorBackdropTest, RendersAgainOnlyWhenSomethingItShowsChanged)
{
    backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack);
    backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack);
    EXPECT_EQ(panel.paints, 1);

    // The parent grows while the owner stays where it is.
    panel.setSize(120, 50);
    EXPECT_EQ(at(backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack), 0), juce::Colours::green);
    EXPECT_EQ(panel.paints, 2);

    const auto tinted = backdrop.imageFor(owner, 1.0f, juce::Colours::white.withAlpha(0.5f)).getPixelAt(0, 0);
    EXPECT_EQ(panel.paints, 3);
    EXPECT_GT(tinted.getRed(), 100);

    EXPECT_EQ(backdrop.imageFor(owner, 2.0f, juce::Colours::white.withAlpha(0.5f)).getWidth(), 40);
    EXPECT_EQ(panel.paints, 4);
}

TEST_F(AncestorBackdropTest, AnEmptyOwnerHasNoImage)
{
    owner.setSize(0, 10);
    EXPECT_FALSE(backdrop.imageFor(owner, 1.0f, juce::Colours::transparentBlack).isValid());
}
} // namespace
