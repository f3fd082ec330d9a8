#pragma once

#include <array>
#include <atomic>
#include <cstddef>

// The last few values queued for one parameter, kept until each comes back. A host may hand a
// queued change back late, after newer ones were queued and after its own automation moved on:
// what comes back is known by its value, never by when it arrives. Any thread; lock-free.
class QueuedValueEchoes
{
public:
    QueuedValueEchoes() noexcept;

    void queued(float value) noexcept;
    // True when value is within tolerance of a value queued and not yet back: the oldest such
    // value and every one queued before it count as back (a host that hands back only the last
    // of several changes never hands back the ones before it).
    bool takeBack(float value, float tolerance) noexcept;
    void clear() noexcept;

private:
    static constexpr std::size_t capacity = 8;

    // Oldest first from next; NaN marks an empty place.
    std::array<std::atomic<float>, capacity> values;
    std::atomic<std::size_t> next{0};
};
