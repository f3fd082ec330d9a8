#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The product's palette and the few ways its drawings derive shades from it.
namespace UIColours
{
inline const juce::Colour accent{0xff00b8f8};
inline const juce::Colour background{0xff1d1d1d};
inline const juce::Colour lightNeutral{0xffeee2df};
inline const juce::Colour mutedGrey{0xff808080};
inline const juce::Colour white{0xffffffff};

// A dimmed control draws with this alpha and stays operable.
inline constexpr std::uint8_t dimmedAlpha = 0x66;
inline constexpr float fiveSevenths = 0.71428573f;

// The colour with its alpha byte replaced.
inline juce::Colour withAlphaByte(juce::Colour colour, std::uint8_t alpha)
{
    return juce::Colour(colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

inline juce::Colour dimmedIf(juce::Colour colour, bool dimmed)
{
    return dimmed ? withAlphaByte(colour, dimmedAlpha) : colour;
}

// Red, green and blue each multiplied by factor and truncated; alpha kept.
inline juce::Colour scaledChannels(juce::Colour colour, float factor)
{
    const auto scale = [factor](std::uint8_t c) { return static_cast<std::uint8_t>(static_cast<float>(c) * factor); };
    return juce::Colour(scale(colour.getRed()), scale(colour.getGreen()), scale(colour.getBlue()), colour.getAlpha());
}

// Each channel c becomes trunc(255 - (255 - c) x factor): moved 1 - factor of the way to
// white; alpha kept.
inline juce::Colour towardsWhite(juce::Colour colour, float factor)
{
    const auto lift = [factor](std::uint8_t c) {
        return static_cast<std::uint8_t>(255.0f - static_cast<float>(255 - c) * factor);
    };
    return juce::Colour(lift(colour.getRed()), lift(colour.getGreen()), lift(colour.getBlue()), colour.getAlpha());
}
} // namespace UIColours
