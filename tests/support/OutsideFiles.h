#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace test_support
{
// Should anything open the FIFO and wait for a writer, a writer comes after a minute, and
// again for every later open, and frees it, so that a test that would hang fails instead.
class FifoHangGuard
{
public:
    explicit FifoHangGuard(const juce::File& fifo)
        : guard([this, path = fifo.getFullPathName()] {
              if (done.wait(60000))
                  return;
              do
              {
                  if (const int writer = ::open(path.toRawUTF8(), O_WRONLY | O_NONBLOCK); writer >= 0)
                  {
                      freed = true;
                      ::close(writer);
                  }
              } while (!done.wait(100));
          })
    {
    }
    ~FifoHangGuard() { finish(); }

    FifoHangGuard(const FifoHangGuard&) = delete;
    FifoHangGuard& operator=(const FifoHangGuard&) = delete;

    // True when something waited on the FIFO and had to be freed.
    bool finish()
    {
        done.signal();
        if (guard.joinable())
            guard.join();
        return freed;
    }

private:
    juce::WaitableEvent done{true};
    std::atomic<bool> freed{false};
    std::thread guard;
};

// A write lease on a regular file, as a file server or another program may hold one: a
// blocking open of the file waits until the lease is let go (or until the system breaks it,
// after /proc/sys/fs/lease-break-time, 45 s by default); a non-blocking open is refused at once.
// So the file stands for one swapped for a FIFO between a check and a blocking open.
class FileLease
{
public:
    explicit FileLease(const juce::File& file)
        // The holder is told of a waiting opener by SIGIO, which would end the test program.
        : previousHandler(std::signal(SIGIO, SIG_IGN)),
          descriptor(::open(file.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC))
    {
        held = descriptor >= 0 && ::fcntl(descriptor, F_SETLEASE, F_WRLCK) == 0;
    }
    ~FileLease()
    {
        release();
        std::signal(SIGIO, previousHandler);
    }

    FileLease(const FileLease&) = delete;
    FileLease& operator=(const FileLease&) = delete;

    bool isHeld() const { return held; }

    // Lets a waiting opener go on.
    void release()
    {
        if (descriptor < 0)
            return;
        ::fcntl(descriptor, F_SETLEASE, F_UNLCK);
        ::close(descriptor);
        descriptor = -1;
    }

private:
    void (*previousHandler)(int);
    int descriptor;
    bool held = false;
};
} // namespace test_support
