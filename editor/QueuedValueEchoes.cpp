#include "editor/QueuedValueEchoes.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float none = std::numeric_limits<float>::quiet_NaN();
} // namespace

QueuedValueEchoes::QueuedValueEchoes() noexcept
{
    clear();
}

void QueuedValueEchoes::queued(float value) noexcept
{
    values[next.fetch_add(1, std::memory_order_relaxed) % capacity].store(value, std::memory_order_relaxed);
}

bool QueuedValueEchoes::takeBack(float value, float tolerance) noexcept
{
    // Echoes come back in the order sent, so a value answers the oldest equal one still out: a
    // value sent twice is two echoes, and the newer one must not swallow what was sent between.
    const auto oldest = next.load(std::memory_order_relaxed);
    for (std::size_t place = 0; place < capacity; ++place)
    {
        // NaN never compares within tolerance.
        if (!(std::abs(values[(oldest + place) % capacity].load(std::memory_order_relaxed) - value) <= tolerance))
            continue;
        for (std::size_t older = 0; older <= place; ++older)
            values[(oldest + older) % capacity].store(none, std::memory_order_relaxed);
        return true;
    }
    return false;
}

void QueuedValueEchoes::clear() noexcept
{
    for (auto& value : values)
        value.store(none, std::memory_order_relaxed);
}
