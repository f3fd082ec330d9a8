/*
 * request writes a slot's value and then raises its flag; isEmpty and clear only read or lower the
 * flags, and drain lowers each flag as it sends.
 */
#include "PendingParameterChanges.h"

PendingParameterChanges::PendingParameterChanges(std::size_t parameterCount)
    : slots(std::make_unique<Slot[]>(parameterCount)), count(parameterCount)
{
}

void PendingParameterChanges::request(int index, float value) noexcept
{
    // Any negative index, or one at or past count, returns before touching a slot.
    if (index < 0 || static_cast<std::size_t>(index) >= count)
        return;
    Slot& slot = slots[static_cast<std::size_t>(index)];
    // The value first: a drain that sees the flag also sees this value or a later one.
    slot.value.store(value, std::memory_order_relaxed);
    slot.pending.store(true, std::memory_order_release);
}

bool PendingParameterChanges::isEmpty() const noexcept
{
    // A request on another thread may raise a flag just after its slot is read.
    for (std::size_t i = 0; i < count; ++i)
        if (slots[i].pending.load(std::memory_order_acquire))
            return false;
    return true;
}

void PendingParameterChanges::clear() noexcept
{
    // The values stay in place, but drain sends only flagged slots, so they are never sent.
    for (std::size_t i = 0; i < count; ++i)
        slots[i].pending.store(false, std::memory_order_release);
}
