#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One parameter's published per-sample buffer for the current sub-block.
struct ParameterBufferEntry
{
    // Off the audio path: gives readers private copies of the buffer instead of the buffer.
    void enableCopies(int count);
    // Once per sub-block, so each copy is refreshed on its first read.
    void clearCopiedMarks() noexcept;

    // The parameter's ramp buffer; null until published.
    float* data = nullptr;
    // Set when the last rendering rewrote the buffer.
    bool changed = false;
    // Set when every value of the last rendering is the same: the parameter stands still.
    bool steady = false;
    bool usesCopies = false;
    // copyCount private buffers of the longest sub-block, empty until enableCopies.
    std::vector<std::unique_ptr<float[]>> copies;
    std::unique_ptr<bool[]> copied;
    int copyCount = 1;
};

// The table through which processing blocks read the rendered ramp buffers, by parameter index.
// Audio thread only, apart from ensureEntries, which sizes it beforehand.
class ParameterBufferList
{
public:
    ParameterBufferList() = default;
    virtual ~ParameterBufferList() = default;

    ParameterBufferList(const ParameterBufferList&) = delete;
    ParameterBufferList& operator=(const ParameterBufferList&) = delete;

    // Off the audio path: creates entries 0..count-1, so that publishing and reading those
    // indices never allocates.
    void ensureEntries(uint64_t count);

    // Appends entries until one exists at index; allocates only for an index not yet present.
    // Every block reads its entries through here, so the common case is inline.
    ParameterBufferEntry& ensureEntry(uint64_t index)
    {
        return index < entries.size() ? *entries[index] : appendEntriesUpTo(index);
    }

    // The parameter's buffer for the current sub-block, or null when nothing was published
    // (the block then uses its constant). With copies enabled, the reader's private copy.
    // Blocks read a dozen of these every sub-block: the plain entry is inline.
    float* getBuffer(uint64_t index)
    {
        if (index < entries.size() && !entries[index]->usesCopies)
            return entries[index]->data;
        return copiedBuffer(ensureEntry(index));
    }

    // Whether the parameter's buffer held one value throughout the last rendering; false for an
    // index without an entry.
    bool isSteady(uint64_t index) const noexcept
    {
        return index < entries.size() && entries[index] != nullptr && entries[index]->steady;
    }

    uint64_t entryCount() const noexcept { return entries.size(); }

    // Length of the sub-block last rendered.
    uint64_t blockLength = 0;

private:
    ParameterBufferEntry& appendEntriesUpTo(uint64_t index);
    float* copiedBuffer(ParameterBufferEntry& entry);

    std::vector<std::unique_ptr<ParameterBufferEntry>> entries;
};
