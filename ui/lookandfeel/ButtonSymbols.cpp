/*
 * Builds the vector symbols that toggle buttons draw in place of a caption. Each symbol name maps,
 * in a table built once, to a builder that adds lines and filled dots or arrowheads inside a Frame
 * computed from the region's size. makeNamed looks a name up, runs its builder on a fresh Shape
 * and returns it, or returns nothing for an unknown name. Frame keeps every symbol inside the
 * middle 70% of the width and the middle half of the height. makePower draws the power switch on
 * its own as one path.
 */
#include "ui/lookandfeel/ButtonSymbols.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>

namespace
{

// Where a symbol lies: left u, right t, top T, bottom B, middle M, over the region's size.
struct Frame
{
    // For a 100 by 40 region this gives u 15, t 85, w 70, cx 50, top 10, bottom 30, middle 20 and
    // d -20, so bottom + 0.75 * d is 15, three quarters of the way up.
    Frame(float regionWidth, float regionHeight, float line)
        : rw(regionWidth), rh(regionHeight), lineWidth(line), u(0.15f * rw), t(0.85f * rw), w(t - u),
          cx(u + w / 2.0f), top(0.25f * rh), bottom(0.75f * rh), middle(0.5f * rh), d(top - bottom)
    {
    }

    // Maps 0..1 across the symbol's width: with u 15 and w 70, x(0.25f) is 32.5.
    float x(float fraction) const { return u + fraction * w; }

    float rw, rh, lineWidth;
    float u, t, w, cx;
    float top, bottom, middle;
    // Negative: y grows downwards.
    float d;
};

// Needs at least one point: the first starts a new subpath and the rest are joined to it in order,
// so each call gives an open line separate from earlier ones.
void addPolyline(juce::Path& path, std::initializer_list<juce::Point<float>> points)
{
    auto point = points.begin();
    path.startNewSubPath(*point);
    for (++point; point != points.end(); ++point)
        path.lineTo(*point);
}

void addDot(juce::Path& path, float centreX, float centreY, float diameter)
{
    path.addEllipse(centreX - diameter / 2.0f, centreY - diameter / 2.0f, diameter, diameter);
}

void addArrowhead(juce::Path& path, juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    path.addTriangle(a, b, c);
}

using SymbolBuilder = std::function<void(const Frame&, ButtonSymbols::Shape&)>;

// Draws two hundred segments from the left edge, but the loop stops at i 199, so the wave ends
// just short of t. The amplitude is half of d, a quarter of the region's height, and because d is
// negative a positive sine rises.
void sine(const Frame& f, ButtonSymbols::Shape& s)
{
    s.stroke.startNewSubPath(f.u, f.middle);
    for (int i = 0; i < 200; ++i)
        s.stroke.lineTo(f.u + static_cast<float>(i) * f.w / 200.0f,
                        f.middle + 0.5f * f.d * std::sin(static_cast<float>(i) / 200.0f / 0.1570796326795f));
}

// Six flat steps at fixed heights, so the picture is the same every time it is drawn.
void randomSteps(const Frame& f, ButtonSymbols::Shape& s)
{
    constexpr std::array<int, 6> levels{400, 753, 104, 333, 912, 543};
    const int wholeDepth = static_cast<int>(f.d);
    s.stroke.startNewSubPath(f.u, f.middle);
    for (int i = 0; i < 6; ++i)
    {
        // Uses integer arithmetic: d is truncated first, and the product divided by 1000 rounds
        // towards zero. With d -20, level 400 gives -8, so the step sits at 22 when bottom is 30.
        const float y = f.bottom + static_cast<float>(levels[static_cast<std::size_t>(i)] * wholeDepth / 1000);
        // Step edges are truncated to whole units, and each step's end xb is the same value as the
        // next step's start xa.
        const float xa = std::trunc(f.u + static_cast<float>(i) * f.w / 6.0f);
        const float xb = std::trunc(f.u + static_cast<float>(i + 1) * f.w / 6.0f);
        s.stroke.lineTo(xa, y);
        s.stroke.lineTo(xb, y);
    }
}

// A flat passband three quarters of the way up, then a curve whose second control point lies at
// bottom + 1.5 * d, above top, so it bulges upwards before falling to the bottom right.
void lowpass(const Frame& f, ButtonSymbols::Shape& s)
{
    const float pass = f.bottom + 0.75f * f.d;
    addPolyline(s.stroke, {{f.u, pass}, {f.x(0.4f), pass}});
    s.stroke.cubicTo(f.x(0.69f), pass, f.x(0.7f), f.bottom + 1.5f * f.d, f.t, f.bottom);
}

// Mirror image of lowpass: it rises from the bottom left through the same overshooting control
// point to a passband that starts at 0.6 of the width.
void hipass(const Frame& f, ButtonSymbols::Shape& s)
{
    const float pass = f.bottom + 0.75f * f.d;
    s.stroke.startNewSubPath(f.u, f.bottom);
    s.stroke.cubicTo(f.x(0.3f), f.bottom + 1.5f * f.d, f.x(0.29f), pass, f.x(0.6f), pass);
    s.stroke.lineTo(f.t, pass);
}

// Flat at the bottom on both sides, with one hump whose two control points coincide at 1.15 * d
// above the bottom.
void bandpass(const Frame& f, ButtonSymbols::Shape& s)
{
    addPolyline(s.stroke, {{f.u, f.bottom}, {f.x(0.25f), f.bottom}});
    const float peak = f.bottom + 1.15f * f.d;
    s.stroke.cubicTo(f.x(0.5f), peak, f.x(0.5f), peak, f.x(0.75f), f.bottom);
    s.stroke.lineTo(f.t, f.bottom);
}

void notch(const Frame& f, ButtonSymbols::Shape& s)
{
    const float pass = f.bottom + 0.75f * f.d;
    // Because d is negative, subtracting 0.15 * d places the dip below bottom, outside the frame's
    // lower edge.
    const float dip = f.bottom - 0.15f * f.d;
    addPolyline(s.stroke, {{f.u, pass}, {f.x(0.35f), pass}});
    s.stroke.cubicTo(f.x(0.5f), dip, f.x(0.5f), dip, f.x(0.65f), pass);
    s.stroke.lineTo(f.t, pass);
}

void lowshelf(const Frame& f, ButtonSymbols::Shape& s)
{
    // The low side sits 0.35 of the way up and the high side 0.75; the curve between them has both
    // control points at the centre x.
    const float shelf = f.bottom + 0.35f * f.d;
    const float pass = f.bottom + 0.75f * f.d;
    addPolyline(s.stroke, {{f.u, shelf}, {f.x(0.25f), shelf}});
    s.stroke.cubicTo(f.x(0.5f), shelf, f.x(0.5f), pass, f.x(0.75f), pass);
    s.stroke.lineTo(f.t, pass);
}

// A line from the right edge to the centre fans out to four heights spaced evenly between bottom
// and top, and each branch then runs to the left edge. A dot marks the right-hand join.
void serial(const Frame& f, ButtonSymbols::Shape& s)
{
    addPolyline(s.stroke, {{f.t, f.middle}, {f.cx, f.middle}});
    for (int k = 0; k < 4; ++k)
    {
        // Each branch sits (k + 0.5) / 4 of d above bottom: with d -20 and bottom 30 the branches
        // lie at 27.5, 22.5, 17.5 and 12.5.
        const float y = f.bottom + (static_cast<float>(k) + 0.5f) * f.d / 4.0f;
        addPolyline(s.stroke, {{f.cx, f.middle}, {f.x(0.25f), y}, {f.u, y}});
    }
    addDot(s.fill, f.t - 0.25f * f.w, f.middle, 0.2f * f.w);
}

// Two branches leave the join, and each splits again into two lines a quarter of d apart, giving
// four inputs on the left. A dot marks each branch where it bends at cx.
void parallelTwo(const Frame& f, ButtonSymbols::Shape& s)
{
    const float join = f.t - 0.25f * f.w;
    addPolyline(s.stroke, {{f.t, f.middle}, {join, f.middle}});
    for (int k = 0; k < 2; ++k)
    {
        const float y = f.bottom + (static_cast<float>(k) + 0.5f) * f.d / 2.0f;
        addPolyline(s.stroke, {{join, f.middle}, {f.cx, y}, {f.x(0.25f), y}});
        for (int j = 0; j < 2; ++j)
        {
            // j 0 and 1 put the pair half of d / 4 below and above the branch: with d -20 that is
            // 2.5 units either side.
            const float branchY = y + (static_cast<float>(j) - 0.5f) * f.d / 4.0f;
            addPolyline(s.stroke, {{f.x(0.25f), y}, {f.u + f.w / 6.0f, branchY}, {f.u, branchY}});
        }
        addDot(s.fill, f.cx, y, 0.2f * f.w);
    }
}

// Four lines leave the join at the same heights as in serial and run straight to the left edge,
// each marked by a dot at a quarter of the width.
void parallelFour(const Frame& f, ButtonSymbols::Shape& s)
{
    const float join = f.t - 0.25f * f.w;
    addPolyline(s.stroke, {{f.t, f.middle}, {join, f.middle}});
    for (int k = 0; k < 4; ++k)
    {
        const float y = f.bottom + (static_cast<float>(k) + 0.5f) * f.d / 4.0f;
        addPolyline(s.stroke, {{join, f.middle}, {f.cx, y}, {f.u, y}});
        addDot(s.fill, f.x(0.25f), y, 0.2f * f.w);
    }
}

void forward(const Frame& f, ButtonSymbols::Shape& s)
{
    // j is a fifth of the region's height and serves as both the arrowhead's length and its
    // half-width; the vertical bar at t stops the arrow.
    const float j = 0.2f * f.rh;
    const float m = f.middle;
    addPolyline(s.stroke, {{f.u, m}, {f.t, m}});
    addPolyline(s.stroke, {{f.t, f.top}, {f.t, f.bottom}});
    addArrowhead(s.fill, {f.t, m}, {f.t - j, m - j}, {f.t - j, m + j});
}

void forwardForward(const Frame& f, ButtonSymbols::Shape& s)
{
    const float j = 0.2f * f.rh;
    const float m = f.middle;
    // The shafts stop one line width before t, so the stroke's end stays behind the arrowhead's
    // tip.
    addPolyline(s.stroke, {{f.u, m - j}, {f.t - f.lineWidth, m - j}});
    addPolyline(s.stroke, {{f.u, m + j}, {f.t - f.lineWidth, m + j}});
    addArrowhead(s.fill, {f.t, m - j}, {f.t - j, m}, {f.t - j, m - 2.0f * j});
    addArrowhead(s.fill, {f.t, m + j}, {f.t - j, m}, {f.t - j, m + 2.0f * j});
}

void forwardBackward(const Frame& f, ButtonSymbols::Shape& s)
{
    const float j = 0.2f * f.rh;
    const float m = f.middle;
    addPolyline(s.stroke, {{f.u, m - j}, {f.t - f.lineWidth, m - j}});
    // The lower arrow points left: its shaft starts one line width in from u, and its head's tip
    // is at u.
    addPolyline(s.stroke, {{f.u + f.lineWidth, m + j}, {f.t, m + j}});
    addArrowhead(s.fill, {f.t, m - j}, {f.t - j, m}, {f.t - j, m - 2.0f * j});
    addArrowhead(s.fill, {f.u, m + j}, {f.u + j, m}, {f.u + j, m + 2.0f * j});
}

const std::map<juce::String, SymbolBuilder>& symbolTable()
{
    // A function-local static built once on first use; its keys are ordered by juce::String
    // comparison.
    static const std::map<juce::String, SymbolBuilder> table{
        {"sin", sine},
        {"tri",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.middle}, {f.x(0.25f), f.top}, {f.x(0.75f), f.bottom}, {f.t, f.middle}});
         }},
        {"saw",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.bottom}, {f.t, f.top}, {f.t, f.bottom}});
         }},
        {"isaw",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.top}, {f.t, f.bottom}, {f.t, f.top}});
         }},
        {"sqr",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.middle},
                                    {f.u, f.top},
                                    {f.cx, f.top},
                                    {f.cx, f.bottom},
                                    {f.t, f.bottom},
                                    {f.t, f.middle}});
         }},
        {"rand", randomSteps},
        {"lowpass", lowpass},
        {"hipass", hipass},
        {"bandpass", bandpass},
        {"notch", notch},
        {"lowshelf", lowshelf},
        {"stop",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.top},
                                    {f.x(0.2f), f.top},
                                    {f.x(0.2f), f.bottom},
                                    {f.x(0.8f), f.bottom},
                                    {f.x(0.8f), f.top},
                                    {f.t, f.top}});
         }},
        {"rampUpAndDown",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.top},
                                    {f.x(0.2f), f.top},
                                    {f.x(0.4f), f.bottom},
                                    {f.x(0.6f), f.bottom},
                                    {f.x(0.8f), f.top},
                                    {f.t, f.top}});
         }},
        {"rampDown",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.top},
                                    {f.x(0.2f), f.top},
                                    {f.x(0.5f), f.bottom},
                                    {f.x(0.8f), f.bottom},
                                    {f.x(0.8f), f.top},
                                    {f.t, f.top}});
         }},
        {"rampUp",
         [](const Frame& f, ButtonSymbols::Shape& s) {
             addPolyline(s.stroke, {{f.u, f.top},
                                    {f.x(0.2f), f.top},
                                    {f.x(0.2f), f.bottom},
                                    {f.x(0.5f), f.bottom},
                                    {f.x(0.8f), f.top},
                                    {f.t, f.top}});
         }},
        {"serial", serial},
        {"parallel2", parallelTwo},
        {"parallel4", parallelFour},
        {"forward", forward},
        {"forward/forward", forwardForward},
        {"forward/backward", forwardBackward},
    };
    return table;
}
} // namespace

namespace ButtonSymbols
{
std::optional<Shape> makeNamed(const juce::String& text, float regionWidth, float regionHeight, float lineWidth)
{
    const auto& table = symbolTable();
    // Names compare exactly, letter case included.
    const auto found = table.find(text);
    if (found == table.end())
        return std::nullopt;

    // A fresh Shape for each call. Builders only add to it, and those that draw no dots or heads
    // leave fill empty.
    Shape shape;
    found->second(Frame(regionWidth, regionHeight, lineWidth), shape);
    return shape;
}

juce::Path makePower(juce::Rectangle<float> region)
{
    const auto centre = region.getCentre();
    juce::Path path;
    path.startNewSubPath(centre);
    path.lineTo(centre.x, region.getY());
    // JUCE measures arc angles clockwise from twelve o'clock, so the ellipse runs from 0.2 pi to
    // 1.8 pi and leaves a 0.4 pi gap centred on the top, where the stem ends. The arc starts a
    // subpath of its own.
    path.addCentredArc(centre.x, centre.y, region.getWidth() / 2.0f, region.getHeight() / 2.0f, 0.0f, 0.2f * juce::MathConstants<float>::pi,
                       1.8f * juce::MathConstants<float>::pi, true);
    return path;
}
} // namespace ButtonSymbols
