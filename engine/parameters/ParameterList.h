#pragma once

#include "engine/parameters/Parameter.h"
#include "engine/parameters/ParameterBase.h"
#include "engine/parameters/ParameterBufferList.h"
#include "engine/parameters/ParameterRangeTemplate.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A product's parameters: a by-index table of entries it owns, and its host parameters in the
// order they were added (the host's parameter order and the order of ramp rendering).
class ParameterList
{
public:
    virtual ~ParameterList();

    ParameterList(const ParameterList&) = delete;
    ParameterList& operator=(const ParameterList&) = delete;

    // Parameter indices the product picks out; nothing in the engine calls it.
    virtual std::vector<int64_t> getParameterSelection() const = 0;
    // Parameter indices that randomising leaves alone.
    virtual std::vector<int64_t> getRandomiseExclusions() const;
    virtual bool getSelectionFlag() const;

    // Audio thread, once per sub-block before the blocks run: renders every ramp and publishes
    // the buffers. Never allocates for indices the buffer list already holds.
    void renderRamps(uint64_t numSamples, ParameterBufferList& buffers) noexcept;

    // The by-index table; a slot may be empty.
    const std::vector<ParameterBase*>& parameters() const noexcept { return byIndex; }
    const std::vector<Parameter*>& orderedParameters() const noexcept { return ordered; }
    // The Parameter at index; null for an editor-only entry, an empty slot or an index outside
    // the table.
    Parameter* parameterAt(int index) const noexcept;

    // The engine's ramp length in samples, written when playback is prepared.
    std::atomic<uint64_t> rampLength{0};

protected:
    explicit ParameterList(std::size_t slotCount);

    // Both throw std::out_of_range for an index outside the table and std::invalid_argument
    // for a taken slot or an identifier containing ':'.
    Parameter& addParameter(int index, std::string id, const ParameterRangeTemplate& range, float defaultValue);
    // For kinds derived from Parameter; stored at the parameter's own index.
    Parameter& addParameter(std::unique_ptr<Parameter> parameter);
    ParameterUI& addUIEntry(int index, std::string id, int liveValueCount);

private:
    std::size_t checkedFreeSlot(int index, const std::string& id) const;

    std::vector<ParameterBase*> byIndex;
    std::vector<Parameter*> parameterSlots;
    std::vector<Parameter*> ordered;
};
