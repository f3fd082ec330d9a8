/*
 * Builds the editor's small icons as paths computed from the box size, each in its own coordinates
 * measured from the top-left corner; the x and y arguments are ignored.
 */
#include "ui/lookandfeel/IconPath.h"

namespace
{
} // namespace

juce::Path UndoPath::getPath(float, float, float width, float height) const
{
    // All sizes scale with the height: at height 100 the half circle has radius 20 and the
    // arrowhead is 12 long and 12 wide, centred in the box.
    const float radius = 0.2f * height;
    const float centreX = 0.5f * width;
    const float centreY = 0.5f * height;
    const float head = 0.12f * height;
    const float left = centreX - radius;
    const float top = centreY - radius;

    juce::Path path;
    // A closed triangle whose tip, at the circle's top-left, points left.
    path.startNewSubPath(left, top);
    path.lineTo(left + head, top - head / 2.0f);
    path.lineTo(left + head, top + head / 2.0f);
    path.closeSubPath();

    // The arc continues from the circle's top at angle 0, runs clockwise through the right side to
    // the bottom at pi, and a line then runs back left to just past the arrowhead's tip.
    path.startNewSubPath(left, top);
    path.lineTo(centreX, top);
    path.addCentredArc(centreX, centreY, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::pi, false);
    path.lineTo(left + head / 2.0f, centreY + radius);
    return path;
}

juce::Path DicePath::getPath(float, float, float width, float height) const
{
    const float side = 0.64f * height;
    const float pip = 0.02f * height;
    const float centreX = 0.5f * width;
    const float centreY = 0.5f * height;
    const float offset = 0.25f * side;

    juce::Path path;
    // A square with sides 0.64 of the height, centred in the box, with corners rounded by a tenth
    // of a side. The five pips sit at the centre and a quarter side towards each corner.
    path.addRoundedRectangle((width - side) / 2.0f, (height - side) / 2.0f, side, side, 0.1f * side);

    const juce::Point<float> pips[] = {{centreX, centreY},
                                       {centreX - offset, centreY - offset},
                                       {centreX + offset, centreY - offset},
                                       {centreX - offset, centreY + offset},
                                       {centreX + offset, centreY + offset}};
    for (const auto& centre : pips)
    {
        path.startNewSubPath(centre);
        path.addCentredArc(centre.x, centre.y, pip, pip, 0.0f, 0.0f, 2.0f * juce::MathConstants<float>::pi, false);
    }
    return path;
}

juce::Path WebUrlPath::getPath(float, float, float width, float height) const
{
    juce::Path path;
    // The frame starts at the top middle and goes round the left and bottom edges to halfway up
    // the right side, leaving the top-right corner open for the arrow.
    path.startNewSubPath(0.5f * width, 0.15f * height);
    path.lineTo(0.15f * width, 0.15f * height);
    path.lineTo(0.15f * width, 0.85f * height);
    path.lineTo(0.85f * width, 0.85f * height);
    path.lineTo(0.85f * width, 0.5f * height);

    // A diagonal shaft runs from the centre to the top-right corner, and the head is two strokes
    // from that corner, one back along the top and one down the right side.
    path.startNewSubPath(0.5f * width, 0.5f * height);
    path.lineTo(0.85f * width, 0.15f * height);
    path.lineTo(0.625f * width, 0.15f * height);
    path.lineTo(0.85f * width, 0.15f * height);
    path.lineTo(0.85f * width, 0.375f * height);
    return path;
}

juce::Path PresetPackPath::getPath(float, float, float width, float height) const
{
    juce::Path path;
    // One closed outline in which the left half of the top edge is raised to form the folder's
    // tab.
    path.startNewSubPath(0.18f * width, 0.25f * height);
    path.lineTo(0.18f * width, 0.75f * height);
    path.lineTo(0.82f * width, 0.75f * height);
    path.lineTo(0.82f * width, 0.33f * height);
    path.lineTo(0.5f * width, 0.33f * height);
    path.lineTo(0.5f * width, 0.25f * height);
    path.closeSubPath();
    return path;
}

juce::Path StarPath::getPath(float, float, float, float height) const
{
    juce::Path path;
    // The centre's x also uses the height, so the star is centred only in a square box; at height
    // 40 it sits at (20, 20) with radii 6 and 14.
    path.addStar({0.5f * height, 0.5f * height}, 5, 0.15f * height, 0.35f * height, 0.0f);
    return path;
}
