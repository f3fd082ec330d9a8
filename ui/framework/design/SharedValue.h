#pragma once

#include <atomic>

// A plain value that one thread may write while another reads it (a parameter listener on the
// audio thread and the editor's timer). Copies take a snapshot, so records holding it stay
// copyable values.
template <typename T>
class SharedValue
{
public:
    SharedValue(T initial = T{}) noexcept : value(initial) {}
    SharedValue(const SharedValue& other) noexcept : value(other.load()) {}
    SharedValue& operator=(const SharedValue& other) noexcept
    {
        value.store(other.load());
        return *this;
    }
    SharedValue& operator=(T newValue) noexcept
    {
        value.store(newValue);
        return *this;
    }

    operator T() const noexcept { return load(); }
    T load() const noexcept { return value.load(); }
    T exchange(T newValue) noexcept { return value.exchange(newValue); }

private:
    std::atomic<T> value;
};
