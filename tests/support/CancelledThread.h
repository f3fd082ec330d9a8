#pragma once

#include <juce_core/juce_core.h>

#include <functional>

#include <pthread.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace test_support
{
// Runs a call on a thread of its own, as a host runs its calls into the plug-in, and cancels that
// thread once the call has reached the wait it is handed: a read on a pipe no one writes, a
// cancellation point where the thread stays until it is cancelled. Answers whether the thread
// ended as cancelled. A catch that swallows the unwinding makes the C library end the process.
class CancelledThread
{
public:
    using Call = std::function<void(const std::function<void()>& waitToBeCancelled)>;

    static bool endsCancelled(Call call)
    {
        CancelledThread run(std::move(call));
        if (!run.pipeOpen)
            return false;
        pthread_t thread{};
        if (pthread_create(&thread, nullptr, &CancelledThread::body, &run) != 0)
            return false;
        run.reached.wait();
        pthread_cancel(thread);
        void* result = nullptr;
        pthread_join(thread, &result);
        return result == PTHREAD_CANCELED;
    }

private:
    explicit CancelledThread(Call threadCall) : call(std::move(threadCall)), pipeOpen(::pipe(pipeEnds) == 0) {}
    ~CancelledThread()
    {
        if (pipeOpen)
        {
            ::close(pipeEnds[0]);
            ::close(pipeEnds[1]);
        }
    }
    CancelledThread(const CancelledThread&) = delete;
    CancelledThread& operator=(const CancelledThread&) = delete;

    // The address sanitizer clears the marks of a thread's frames as a throw starts, but not as a
    // cancellation's unwinding does: only the first cleanup on its way, before it resumes, clears
    // them, and does so with calls of its own on the stack below, where the marks of frames left
    // without a cleanup still lie (a false report, or the runtime stopped on its own check). The
    // wait, the frame the cancellation leaves first, clears them at once.
    struct ClearsStackAsUnwindingStarts
    {
        ClearsStackAsUnwindingStarts() = default;
        ClearsStackAsUnwindingStarts(const ClearsStackAsUnwindingStarts&) = delete;
        ClearsStackAsUnwindingStarts& operator=(const ClearsStackAsUnwindingStarts&) = delete;
        ~ClearsStackAsUnwindingStarts()
        {
#if defined(__SANITIZE_ADDRESS__)
            __asan_handle_no_return();
#endif
        }
    };

    static void* body(void* context)
    {
        auto& run = *static_cast<CancelledThread*>(context);
        run.call([&run] {
            const ClearsStackAsUnwindingStarts clears;
            run.reached.signal();
            // Never written, never closed before the thread ends: only the cancellation ends this.
            for (char byte = 0;;)
                if (::read(run.pipeEnds[0], &byte, 1) == 0)
                    break;
        });
        // Not cancelled inside the call (or the call never waited): the test learns it.
        run.reached.signal();
        return nullptr;
    }

    Call call;
    int pipeEnds[2] = {-1, -1};
    const bool pipeOpen;
    juce::WaitableEvent reached{true};
};
} // namespace test_support
