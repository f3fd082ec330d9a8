#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// An input stream over another that remembers whether a read came up short, that is, whether
// the data ended before a reader had what it asked for, and whether a reader asked for more
// after the data had ended. Read by a thread-pool job, it ends early once the job is asked to
// stop, so that a decoder working through the whole file gives up. Used by one thread at a time.
class ShortReadWatchStream : public juce::InputStream
{
public:
    explicit ShortReadWatchStream(std::unique_ptr<juce::InputStream> watchedSource);

    juce::int64 getTotalLength() override;
    bool isExhausted() override;
    int read(void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override;
    bool setPosition(juce::int64 newPosition) override;

    bool cameUpShort() const noexcept { return shortRead; }
    // A decoder asks for more data only when it has used up what it read: once it asks at the
    // end, it has nothing left to decode.
    bool wasAskedPastTheEnd() const noexcept { return askedPastTheEnd; }
    void forgetShortReads() noexcept
    {
        shortRead = false;
        askedPastTheEnd = false;
    }

private:
    static bool readerIsToStop();

    std::unique_ptr<juce::InputStream> source;
    bool shortRead = false;
    bool askedPastTheEnd = false;
};
