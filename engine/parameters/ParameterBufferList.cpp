/*
 * Holds the per-parameter buffer entries behind unique pointers, so a reference returned by
 * ensureEntry stays valid while the table grows. When copies are enabled, a reader gets a private
 * copy that is filled from the published buffer on its first read in each sub-block and reused
 * until clearCopiedMarks.
 */
#include "engine/parameters/ParameterBufferList.h"

#include "engine/EngineLimits.h"
#include "engine/vector/VectorOps.h"

#include <algorithm>

void ParameterBufferEntry::enableCopies(int count)
{
    // A zero or negative count still yields one copy, and the marks from make_unique<bool[]> start
    // false.
    const auto bufferCount = static_cast<std::size_t>(std::max(count, 1));
    copies.clear();
    for (std::size_t i = 0; i < bufferCount; ++i)
        copies.push_back(std::make_unique<float[]>(maxSubBlockSamples));
    copied = std::make_unique<bool[]>(bufferCount);
    copyCount = static_cast<int>(bufferCount);
    usesCopies = true;
}

void ParameterBufferEntry::clearCopiedMarks() noexcept
{
    if (copied)
        std::fill(copied.get(), copied.get() + copyCount, false);
}

void ParameterBufferList::ensureEntries(uint64_t count)
{
    // A count of 5 creates entries 0 to 4, and a count of 0 creates none.
    if (count > 0)
        ensureEntry(count - 1);
}

ParameterBufferEntry& ParameterBufferList::appendEntriesUpTo(uint64_t index)
{
    while (entries.size() <= index)
        entries.push_back(std::make_unique<ParameterBufferEntry>());
    return *entries[index];
}

float* ParameterBufferList::copiedBuffer(ParameterBufferEntry& entry)
{
    // Nothing published yet: there is nothing to copy, and the reader uses its constant.
    if (!entry.usesCopies || entry.copies.empty() || entry.data == nullptr)
        return entry.data;
    float* copy = entry.copies[0].get();
    if (!entry.copied[0])
    {
        const auto length = static_cast<int>(std::min(blockLength, maxSubBlockSamples));
        ZefrinDSP::Copy(entry.data, copy, length);
        entry.copied[0] = true;
    }
    return copy;
}
