/*
 * Draws one wing of a firefly glyph from a fixed outline in 1000-unit design coordinates, scaled
 * to the component and flipped horizontally when mirrored. The fill is white for lower wings;
 * upper wings use a green highlight or the accent. In every case it darkens as the shown value
 * grows. show stores the value and highlight and repaints only when either changed, and the
 * component passes mouse clicks through.
 */
#include "ui/views/FireflyWing.h"

#include "ui/lookandfeel/UIColours.h"

#include <cmath>

namespace
{
// The outline is in a 1000 by 1000 design space; paint scales it to the component.
juce::Path fireflyUpperWing()
{
    juce::Path wing;
    wing.startNewSubPath(0.0f, 410.6f);
    wing.cubicTo(0.0f, 398.2f, 8.1f, 387.3f, 19.9f, 383.8f);
    wing.cubicTo(117.5f, 354.4f, 543.5f, 226.5f, 624.5f, 211.7f);
    wing.cubicTo(676.9f, 202.1f, 758.4f, 204.4f, 793.2f, 211.7f);
    wing.cubicTo(839.3f, 221.4f, 880.7f, 247.3f, 911.1f, 271.5f);
    wing.cubicTo(940.1f, 294.6f, 935.8f, 339.8f, 903.2f, 357.4f);
    wing.cubicTo(832.4f, 395.5f, 703.0f, 455.4f, 532.5f, 492.8f);
    wing.cubicTo(325.4f, 538.3f, 117.7f, 497.8f, 36.1f, 477.7f);
    wing.cubicTo(14.9f, 472.5f, 0.0f, 453.5f, 0.0f, 431.6f);
    wing.lineTo(0.0f, 410.6f);
    wing.closeSubPath();
    return wing;
}

juce::Path fireflyLowerWing()
{
    juce::Path wing;
    wing.startNewSubPath(3.2f, 547.2f);
    wing.cubicTo(1.6f, 531.4f, 16.0f, 518.6f, 31.5f, 522.0f);
    wing.cubicTo(55.6f, 527.3f, 114.9f, 539.1f, 154.7f, 546.9f);
    wing.cubicTo(180.6f, 552.0f, 206.7f, 555.6f, 233.1f, 557.5f);
    wing.lineTo(591.3f, 584.3f);
    wing.cubicTo(649.8f, 588.7f, 706.3f, 607.8f, 755.4f, 639.9f);
    wing.lineTo(755.4f, 639.9f);
    wing.cubicTo(801.0f, 669.7f, 790.7f, 739.2f, 738.4f, 754.5f);
    wing.cubicTo(676.4f, 772.6f, 606.7f, 789.7f, 564.8f, 789.7f);
    wing.cubicTo(476.2f, 789.7f, 218.8f, 806.4f, 129.2f, 778.2f);
    wing.cubicTo(39.6f, 750.0f, 13.5f, 651.5f, 13.5f, 651.5f);
    wing.lineTo(3.2f, 547.2f);
    wing.closeSubPath();
    return wing;
}
} // namespace

FireflyWing::FireflyWing(int wingIndex) : index(wingIndex)
{
    setInterceptsMouseClicks(false, false);
}

juce::Path FireflyWing::designShape() const
{
    return isUpperWing() ? fireflyUpperWing() : fireflyLowerWing();
}

juce::Colour FireflyWing::fillColour() const
{
    // The brightness formula is 1 / (2 - cos(sqrt(value))). For example, value 0.25 gives sqrt
    // 0.5, cos about 0.878, and a brightness of about 0.891.
    const juce::Colour base = !isUpperWing() ? UIColours::white
                              : highlight    ? juce::Colour(0xff54bd61)
                                             : UIColours::accent;
    // The full colour at opening 0, about 0.685 of it at 1.
    const float brightness = 1.0f / (2.0f - std::cos(std::sqrt(value)));
    return UIColours::scaledChannels(base, brightness);
}

void FireflyWing::show(float newValue, bool newHighlight)
{
    // The exact comparison skips the repaint when nothing drawn would change.
    if (newValue == value && newHighlight == highlight)
        return;
    value = newValue;
    highlight = newHighlight;
    repaint();
}

void FireflyWing::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // The transform maps the design units onto width and height, then shifts the shape right by
    // 1.5 % of the width.
    auto transform = juce::AffineTransform::scale(w / 1000.0f, h / 1000.0f).translated(0.015f * w, 0.0f);
    if (isMirrored())
        transform = transform.followedBy(juce::AffineTransform(-1.0f, 0.0f, w, 0.0f, 1.0f, 0.0f));
    // A fresh path is built on each paint and transformed in place.
    auto shape = designShape();
    shape.applyTransform(transform);
    g.setColour(fillColour());
    g.fillPath(shape);
}
