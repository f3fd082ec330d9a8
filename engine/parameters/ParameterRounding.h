#pragma once

#include <climits>
#include <cmath>

// Nearest integer with halves away from zero, saturated to the int range (NaN gives 0), so a
// wild value can never make the conversion undefined.
inline int roundToInt(float value) noexcept
{
    const float rounded = std::round(value);
    if (!(rounded == rounded))
        return 0;
    if (rounded >= static_cast<float>(INT_MAX))
        return INT_MAX;
    if (rounded <= static_cast<float>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(rounded);
}
