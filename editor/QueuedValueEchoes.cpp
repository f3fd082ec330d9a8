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
    const auto newest = next.load(std::memory_order_relaxed) + capacity - 1;
    for (std::size_t age = 0; age < capacity; ++age)
    {
        // NaN never compares within tolerance.
        if (!(std::abs(values[(newest - age) % capacity].load(std::memory_order_relaxed) - value) <= tolerance))
            continue;
        for (std::size_t older = age; older < capacity; ++older)
            values[(newest - older) % capacity].store(none, std::memory_order_relaxed);
        return true;
    }
    return false;
}

void QueuedValueEchoes::clear() noexcept
{
    for (auto& value : values)
        value.store(none, std::memory_order_relaxed);
}
