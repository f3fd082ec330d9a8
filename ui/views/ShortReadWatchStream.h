#pragma once

#include <juce_core/juce_core.h>

#include <memory>

// An input stream over another that remembers whether a read came up short, that is, whether
// the data ended before a reader had what it asked for. Used by one thread at a time.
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
    void forgetShortReads() noexcept { shortRead = false; }

private:
    std::unique_ptr<juce::InputStream> source;
    bool shortRead = false;
};
