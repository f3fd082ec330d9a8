/*
 * start resets the count, and each advance sets level from the ticks left before counting on,
 * until the count passes frames and the flash stops.
 */
#include "ui/views/StepFlash.h"

#include <algorithm>

namespace
{
constexpr float stepFlashBrightest = 0.8f;
} // namespace

void StepFlash::start() noexcept
{
    flashing = true;
    counter = 0;
}

void StepFlash::advance() noexcept
{
    const float remaining = frames - static_cast<float>(counter);
    if (remaining < 0.0f || frames <= 0.0f)
    {
        level = 0.0f;
        flashing = false;
        counter = 0;
        return;
    }
    // With frames 10, counter 0 gives 0.8 and counter 10 gives 0, and the next advance ends the
    // flash.
    level = std::clamp(remaining * stepFlashBrightest / frames, 0.0f, stepFlashBrightest);
    ++counter;
}
