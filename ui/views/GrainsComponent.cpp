/*
 * Draws each grain as a streak in a space beyond a near plane. setGrains stores a new set and
 * repaints only on a bitwise change. paint asks streakOf for each grain's endpoints, colour and
 * thickness, and streakOf maps the grain's depth fields through project onto the view. The life
 * envelope scales the thickness, so grains start and end with zero thickness and are then skipped.
 * A white frame is drawn over everything last.
 */
#include "ui/views/GrainsComponent.h"

#include "ui/lookandfeel/UIColours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace
{
// Grain depths are divided by grainDepthUnits and offset by the near plane, so distance 0 sits at
// depth 0.1 and distance 10000 at 1.1.
constexpr float grainNearPlane = 0.1f;
constexpr float grainDepthUnits = 10000.0f;

// 1 over most of the grain's life, easing from -1 at its start and towards -1 at its end over a
// fade that is shorter for far-flying grains with a large fade shape.
float grainEnvelope(const Grain& grain)
{
    constexpr float pi = std::numbers::pi_v<float>;
    // Example: travel 2000 and fadeShape 0.1 give flight 1 and fade 1/((1+1)*2) = 0.25, so the
    // envelope is -1 at progress 0, 0 at 0.125 and 1 from 0.25 to 0.75; fadeShape 0 gives fade 0.5
    // and no flat middle.
    const float flight = std::min(std::sqrt(grain.travel / 2000.0f), 1.0f);
    const float fade = 1.0f / ((grain.fadeShape * 10.0f * flight + 1.0f) * 2.0f);
    if (grain.progress < fade)
        return std::cos(grain.progress * pi / fade + pi);
    if (grain.progress > 1.0f - fade)
        return std::cos((1.0f - grain.progress) * pi / fade + pi);
    return 1.0f;
}
} // namespace

GrainsComponent::GrainsComponent()
{
    setOpaque(false);
    setInterceptsMouseClicks(false, false);
}

void GrainsComponent::setGrains(const std::vector<Grain>& newGrains)
{
    // Compared bit for bit, so that a grain the engine left as NaN does not repaint every tick.
    const bool same =
        newGrains.size() == grains.size() &&
        (grains.empty() || std::memcmp(newGrains.data(), grains.data(), grains.size() * sizeof(Grain)) == 0);
    if (same)
        return;
    grains = newGrains;
    repaint();
}

juce::Point<float> GrainsComponent::project(float x, float y, float depth) const noexcept
{
    // Depth 0 would divide by zero; the point (-1, -1) lies just outside the view's top-left
    // corner.
    if (depth == 0.0f)
        return {-1.0f, -1.0f};
    const auto w = static_cast<float>(getWidth());
    const auto h = static_cast<float>(getHeight());
    // x/depth and y/depth run -1..1 across the view, with y pointing up; at depth 0.1, pan 1 (x
    // 0.1) lands on the right edge.
    return {(x / depth + 1.0f) / 2.0f * w, (1.0f - (y / depth + 1.0f) / 2.0f) * h};
}

std::optional<GrainsComponent::Streak> GrainsComponent::streakOf(const Grain& grain) const
{
    if (grain.colourIndex < 0 || grain.colourIndex >= static_cast<int>(colours.size()))
        return std::nullopt;

    const float start = grain.distance / grainDepthUnits + grainNearPlane;
    const float flown = grain.travel / grainDepthUnits * grain.progress;
    // A reversed grain's end comes nearer than its start by the flown depth.
    const float end = grain.isReversed() ? start - flown : start + flown;
    const float x = 0.1f * grain.pan;
    // Height 0..1 maps to y from -0.09 to 0.11.
    const float y = (grain.height - 0.5f) * 0.2f + 0.01f;

    Streak streak;
    streak.from = project(x, y, start);
    streak.to = project(x, y, end);
    // Alpha falls linearly from 1 at the near plane to 0 at depth 10 beyond it, which is distance
    // 100000.
    const float alpha = std::clamp(1.0f - (start - grainNearPlane) / 10.0f, 0.0f, 1.0f);
    streak.colour = UIColours::withAlphaByte(colours[static_cast<std::size_t>(grain.colourIndex)],
                                             static_cast<std::uint8_t>(std::lround(alpha * 255.0f)));
    // An envelope of -1 gives zero thickness, which the drawable check rejects, so a grain shows
    // nothing at the very start and end of its life.
    streak.thickness = metrics().lineWidth() * (grainEnvelope(grain) + 1.0f) * grain.size * 3.0f;

    // Values the engine left unfinished give no point to draw.
    const bool drawable = std::isfinite(streak.from.x) && std::isfinite(streak.from.y) &&
                          std::isfinite(streak.to.x) && std::isfinite(streak.to.y) &&
                          std::isfinite(streak.thickness) && streak.thickness > 0.0f && std::isfinite(alpha);
    if (!drawable)
        return std::nullopt;
    return streak;
}

void GrainsComponent::paint(juce::Graphics& g)
{
    for (const auto& grain : grains)
    {
        const auto streak = streakOf(grain);
        if (!streak)
            continue;
        g.setColour(streak->colour);
        juce::Path line;
        if (streak->from == streak->to)
        {
            // A grain that has not moved yet is a dot.
            const float d = streak->thickness;
            line.addEllipse(streak->from.x - d / 2.0f, streak->from.y - d / 2.0f, d, d);
            g.fillPath(line);
            continue;
        }
        line.startNewSubPath(streak->from);
        line.lineTo(streak->to);
        g.strokePath(line, juce::PathStrokeType(streak->thickness, juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
    }
    // The frame is drawn after the grains so it stays on top; its width is the line width
    // truncated to whole pixels.
    g.setColour(UIColours::white);
    g.drawRect(getLocalBounds(), static_cast<int>(metrics().lineWidth()));
}
