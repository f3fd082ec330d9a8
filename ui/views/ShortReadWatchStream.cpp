/*
 * Wraps an owned input stream and passes position and length queries straight through. read and
 * isExhausted record short reads and reads at the end in two flags, which forgetShortReads resets.
 * Both also check the current thread-pool job and behave as if the data had ended once that job
 * should exit.
 */
#include "ui/views/ShortReadWatchStream.h"

ShortReadWatchStream::ShortReadWatchStream(std::unique_ptr<juce::InputStream> watchedSource)
    : source(std::move(watchedSource))
{
    jassert(source != nullptr);
}

bool ShortReadWatchStream::readerIsToStop()
{
    const auto* job = juce::ThreadPoolJob::getCurrentThreadPoolJob();
    // Outside a thread-pool job there is no current job, so the stream never stops early there.
    return job != nullptr && job->shouldExit();
}

juce::int64 ShortReadWatchStream::getTotalLength()
{
    return source->getTotalLength();
}

bool ShortReadWatchStream::isExhausted()
{
    if (readerIsToStop())
        return true;
    const bool exhausted = source->isExhausted();
    if (exhausted)
        askedPastTheEnd = true;
    return exhausted;
}

int ShortReadWatchStream::read(void* destBuffer, int maxBytesToRead)
{
    // A request for no bytes returns before touching the flags, so it never counts as short.
    if (maxBytesToRead <= 0)
        return 0;
    if (readerIsToStop())
    {
        // Stopping marks the read as short but not as past the end.
        shortRead = true;
        return 0;
    }
    const int bytesRead = source->read(destBuffer, maxBytesToRead);
    if (bytesRead < maxBytesToRead)
        shortRead = true;
    if (bytesRead <= 0)
        askedPastTheEnd = true;
    return bytesRead;
}

juce::int64 ShortReadWatchStream::getPosition()
{
    return source->getPosition();
}

bool ShortReadWatchStream::setPosition(juce::int64 newPosition)
{
    return source->setPosition(newPosition);
}
