/*
 * Evaluates a biquad section's magnitude response at one frequency given as a fraction of Nyquist,
 * from the coefficient fields in double precision; the filter pads use it to draw curves.
 */
#include "ui/framework/pads/FilterResponse.h"

#include "engine/blocks/BiquadFilter.h"

#include <cmath>
#include <numbers>

namespace FilterResponse
{
double biquadMagnitude(const BiquadCoefficients& c, double x)
{
    const double theta = std::numbers::pi * x;
    const double cos1 = std::cos(theta);
    const double sin1 = std::sin(theta);
    // Double-angle identities give cos 2θ and sin 2θ from a single cos and sin.
    const double cos2 = cos1 * cos1 - sin1 * sin1;
    const double sin2 = 2.0 * sin1 * cos1;
    // |b0 + b1 e^-j theta + b2 e^-2j theta| / |1 + a1 e^-j theta + a2 e^-2j theta|
    const auto b0 = static_cast<double>(c.b0);
    const auto b1 = static_cast<double>(c.b1);
    const auto b2 = static_cast<double>(c.b2);
    const auto a1 = static_cast<double>(c.a1);
    const auto a2 = static_cast<double>(c.a2);
    // Each polynomial's real and imaginary parts go through hypot; the imaginary sign drops out.
    // Example: x = 0 gives (b0 + b1 + b2) / (1 + a1 + a2), the DC gain.
    const double numerator = std::hypot(b0 + b1 * cos1 + b2 * cos2, b1 * sin1 + b2 * sin2);
    const double denominator = std::hypot(1.0 + a1 * cos1 + a2 * cos2, a1 * sin1 + a2 * sin2);
    return numerator / denominator;
}
} // namespace FilterResponse
