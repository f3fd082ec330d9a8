/*
 * Tests the about overlay: its layout at 692 by 298 and without a logo, its texts and colours, and
 * that a click inside keeps it open. It also tests that the link button and WebPageLauncher refuse
 * addresses a shell could misread, both on their own and when such a link is clicked before the
 * about link. A screenshot is then checked pixel by pixel for the background and each part's
 * colour.
 */
#include "OverlayTestSupport.h"
#include "editor/AboutOverlay.h"
#include "editor/WebLinkButton.h"
#include "editor/WebPageLauncher.h"
#include "support/TemporaryFolder.h"
#include "ui/chorus/ChorusDesign.h"
#include "ui/lookandfeel/UIColours.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
using namespace overlay_test;

// Each test gets a fresh overlay with the design's logo and an empty image, shown on a Stage.
// about is declared before stage, so it is built by the time the stage takes it.
class AboutOverlayTest : public testing::Test
{
protected:
    ChorusDesign design;
    AboutOverlay about{design.getLogoSvg(), {}};
    Stage stage{about};
};

TEST_F(AboutOverlayTest, LaysItsPartsOutAt692By298)
{
    EXPECT_EQ(about.getContentRectangle(), juce::Rectangle<int>(0, 0, 692, 298));
    EXPECT_EQ(about.webLink.getBounds(), juce::Rectangle<int>(0, 271, 692, 33));
    EXPECT_EQ(about.aboutPanel.getBounds(), juce::Rectangle<int>(0, 0, 692, 149));
    // The logo's side is 18 % of 298, which is 53.64, landing at 53. Centring it gives (692 − 53)
    // / 2 = 319.5, landing at 319.
    EXPECT_EQ(about.logoButton.getBounds(), juce::Rectangle<int>(319, 0, 53, 53));
    EXPECT_EQ(about.productNameLabel.getBounds(), juce::Rectangle<int>(0, 53, 692, 37));
    // Starts 8 pixels above the product name's bottom edge.
    EXPECT_EQ(about.versionLabel.getBounds(), juce::Rectangle<int>(0, 82, 692, 18));
    // Font heights are fractions of 18 % of the 298-pixel height: 0.4 × 53.64 ≈ 21.46 for the
    // version and 0.55 × 53.64 ≈ 29.50 for the product name.
    EXPECT_NEAR(about.versionLabel.getFont().getHeight(), 0.4f * 0.18f * 298.0f, 0.01f);
    EXPECT_NEAR(about.productNameLabel.getFont().getHeight(), 0.55f * 0.18f * 298.0f, 0.01f);
}

TEST_F(AboutOverlayTest, ShowsTheLogoProductNameVersionAndLink)
{
    EXPECT_TRUE(about.logoButton.isVisible());
    // With a logo, the button sits inside the about panel and the picture component stays out of
    // the tree. The layout test below checks the reverse for when no logo is given.
    EXPECT_EQ(about.logoButton.getParentComponent(), &about.aboutPanel);
    EXPECT_EQ(about.logoImage.getParentComponent(), nullptr);
    EXPECT_EQ(about.productNameLabel.getText(), "ZEFRIN Chorus");
    // Only the ending of the version text is pinned, so whatever precedes the number may change
    // without failing this.
    EXPECT_TRUE(about.versionLabel.getText().endsWith("1.6.0"));
    EXPECT_EQ(about.versionLabel.findColour(juce::Label::textColourId), UIColours::accent);
    EXPECT_EQ(about.webLink.getButtonText(), AboutOverlay::webLinkCaption());
    EXPECT_TRUE(about.webLink.getURL().toString(true).startsWith("https://"));
    EXPECT_TRUE(about.webLink.getURL().toString(true).contains("example.com"));

    // Clicks inside never hide it: its content is the whole overlay.
    stage.mouse.click(about, {5, 200});
    EXPECT_TRUE(about.isVisible());
}

TEST(AboutOverlayLayoutTest, WithoutLogoTheAboutImageTakesItsPlace)
{
    juce::Image picture(juce::Image::ARGB, 10, 10, true);
    AboutOverlay about(nullptr, picture);
    // At 400 high, 18 % gives a 72-pixel side, centred across 500 at (500 − 72) / 2 = 214.
    about.setBounds(0, 0, 500, 400);
    EXPECT_EQ(about.logoImage.getParentComponent(), &about.aboutPanel);
    EXPECT_EQ(about.logoButton.getParentComponent(), nullptr);
    // 18 % of the height for the logo's side.
    EXPECT_EQ(about.logoImage.getBounds(), juce::Rectangle<int>(214, 0, 72, 72));
}

TEST_F(AboutOverlayTest, LinkClickOpensOnlySafeAddresses)
{
    // The test reads back the launcher's trap file and its logged addresses: the trap must never
    // exist, and the log must hold the about address alone.
    FakeLauncher launcher;
    // A link to a hostile address, as a pack file could give one, clicked before the about link.
    WebLinkButton hostile("HOSTILE", juce::URL("https://x/$(touch " + launcher.trap.getFullPathName() + ")"));
    stage.window.addAndMakeVisible(hostile);
    hostile.setBounds(0, 0, 120, 24);
    stage.mouse.clickCentre(hostile);
    stage.mouse.clickCentre(about.webLink);

    // Messages are pumped until something is logged. Because the refused click came first, the log
    // must then be exactly the about address and a newline, with nothing from the other button.
    ASSERT_TRUE(pumpUntil([&] { return launcher.loggedAddresses().isNotEmpty(); }));
    EXPECT_EQ(launcher.loggedAddresses(), AboutOverlay::webLinkAddress().toString(true) + "\n");
    EXPECT_FALSE(launcher.trap.exists());
}

TEST(WebPageLauncherTest, RefusesAddressesAShellCouldMisread)
{
    // The addresses are built from UTF-8 so the escaped bytes of the last one reach isSafeAddress
    // as such. The list covers shell quoting, whitespace, a backslash, schemes other than web
    // ones, a leading option and the empty string.
    for (const char* address :
         {"https://x/$(touch /tmp/zefrin-trap)", "https://x/`id`", "https://x/\"; id", "https://x/'a'",
          "https://x/a b", "https://x/a\tb", "https://x\\y", "file:///etc/passwd", "ftp://example.com/",
          "javascript:alert(1)", "-n https://x", "", "https://ex\xc3\xa4mple.com/"})
        EXPECT_FALSE(WebPageLauncher::isSafeAddress(juce::String::fromUTF8(address))) << address;

    // The accepted ones show that an upper-case scheme, a query, a fragment, a tilde and percent
    // escapes all pass.
    for (const char* address : {"https://zefrin.example.com/", "HTTP://example.com/a?b=c&d=e#f", "http://x/~a%20b"})
        EXPECT_TRUE(WebPageLauncher::isSafeAddress(address)) << address;
}

TEST(WebPageLauncherTest, RefusedAddressLaunchesNothing)
{
    FakeLauncher launcher;
    // Calling open directly with a refused address returns false, with nothing launched and
    // nothing logged.
    EXPECT_FALSE(WebPageLauncher::open(juce::URL("https://x/$(touch " + launcher.trap.getFullPathName() + ")")));
    EXPECT_FALSE(launcher.trap.exists());
    EXPECT_TRUE(launcher.loggedAddresses().isEmpty());
}

TEST_F(AboutOverlayTest, Screenshot)
{
    const juce::Colour backdrop{0xff3a4a55};
    // The overlay is painted over a solid backdrop into an RGB image of the overlay's size, so any
    // transparency in it shows as a blend with the backdrop.
    juce::Image image(juce::Image::RGB, overlayWidth, overlayHeight, true);
    {
        juce::Graphics g(image);
        g.fillAll(backdrop);
        about.paintEntireComponent(g, true);
    }
    EXPECT_TRUE(ui_test::writeScreenshot(image, "about-overlay").existsAsFile());

    ASSERT_EQ(image.getBounds(), juce::Rectangle<int>(0, 0, 692, 298));
    // The whole overlay: the background at 85 % over what lies behind.
    const auto box = backdrop.overlaidWith(UIColours::background.withAlpha(0.85f));
    for (const auto& at : {juce::Point<int>(20, 200), juce::Point<int>(670, 150), juce::Point<int>(346, 240)})
    {
        const auto pixel = image.getPixelAt(at.x, at.y);
        EXPECT_NEAR(pixel.getRed(), box.getRed(), 2) << at.toString();
        EXPECT_NEAR(pixel.getGreen(), box.getGreen(), 2) << at.toString();
        EXPECT_NEAR(pixel.getBlue(), box.getBlue(), 2) << at.toString();
    }
    // The logo in the accent and white, the product name in white, the version and the link in
    // the accent, each in its own place.
    const auto shows = [this, &image](const juce::Component& part, juce::Colour colour) {
        // Bounds of parts inside the about panel are relative to it, so the panel's position is
        // added to reach image coordinates. A part counts as showing a colour when largestAlphaOf
        // gives 0xff for that colour in its area.
        const auto area = part.getParentComponent() == &about.aboutPanel ? part.getBounds() + about.aboutPanel.getPosition()
                                                                          : part.getBounds();
        return ui_test::largestAlphaOf(image.getClippedImage(area), colour) == 0xff;
    };
    EXPECT_TRUE(shows(about.logoButton, UIColours::accent));
    EXPECT_TRUE(shows(about.logoButton, UIColours::white));
    EXPECT_TRUE(shows(about.productNameLabel, UIColours::white));
    EXPECT_TRUE(shows(about.versionLabel, UIColours::accent));
    EXPECT_TRUE(shows(about.webLink, UIColours::accent));
}
} // namespace
