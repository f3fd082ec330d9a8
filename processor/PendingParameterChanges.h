#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

// Parameter changes that editor logic asks the host to make, kept until the processor's timer
// sends them as gestures. Requests arrive on the message thread and, when host automation of a
// depth reaches the editor, on the audio thread; one atomic slot per parameter index lets both
// sides proceed without a lock or an allocation.
class PendingParameterChanges
{
public:
    explicit PendingParameterChanges(std::size_t parameterCount);

    // Any thread. A later request for the same index replaces the value; an index outside the
    // table is ignored.
    void request(int index, float value) noexcept;

    // Message thread: send(index, value) for every pending change in ascending index order,
    // each taken out before it is sent.
    template <typename Sender>
    void drain(Sender&& send)
    {
        const SendingScope scope(*this);
        for (std::size_t i = 0; i < count; ++i)
        {
            Slot& slot = slots[i];
            if (slot.pending.exchange(false, std::memory_order_acq_rel))
            {
                scope.nowSending(static_cast<int>(i));
                send(static_cast<int>(i), slot.value.load(std::memory_order_relaxed));
            }
        }
    }

    // Any thread: true while this thread, inside drain, sends the change of index. Whatever that
    // send sets off is the queued change coming back, not a change by the user or the host,
    // however far another thread has moved other parameters meanwhile.
    bool isSending(int index) const noexcept { return sending.owner == this && sending.index == index; }

    bool isEmpty() const noexcept;
    void clear() noexcept;

private:
    struct Sending
    {
        const PendingParameterChanges* owner;
        int index;
    };

    // Marks what drain sends on this thread; restores the earlier mark however drain is left.
    class SendingScope
    {
    public:
        explicit SendingScope(const PendingParameterChanges& changes) : owner(changes), outer(sending) {}
        ~SendingScope() { sending = outer; }
        SendingScope(const SendingScope&) = delete;
        SendingScope& operator=(const SendingScope&) = delete;

        void nowSending(int index) const noexcept { sending = {&owner, index}; }

    private:
        const PendingParameterChanges& owner;
        const Sending outer;
    };

    // Per thread, so another thread's changes are never taken for this drain's.
    static inline thread_local Sending sending{nullptr, -1};

    struct Slot
    {
        std::atomic<float> value{0.0f};
        std::atomic<bool> pending{false};
    };

    std::unique_ptr<Slot[]> slots;
    std::size_t count;
};
