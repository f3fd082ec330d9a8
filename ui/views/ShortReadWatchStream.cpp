#include "ui/views/ShortReadWatchStream.h"

ShortReadWatchStream::ShortReadWatchStream(std::unique_ptr<juce::InputStream> watchedSource)
    : source(std::move(watchedSource))
{
    jassert(source != nullptr);
}

juce::int64 ShortReadWatchStream::getTotalLength()
{
    return source->getTotalLength();
}

bool ShortReadWatchStream::isExhausted()
{
    return source->isExhausted();
}

int ShortReadWatchStream::read(void* destBuffer, int maxBytesToRead)
{
    const int bytesRead = source->read(destBuffer, maxBytesToRead);
    if (bytesRead < maxBytesToRead)
        shortRead = true;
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
