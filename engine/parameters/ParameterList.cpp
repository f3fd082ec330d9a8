/*
 * Owns a product's parameter entries and renders their ramps each sub-block. byIndex owns every
 * entry and deletes each one on destruction, parameterSlots mirrors it with Parameter pointers
 * only, and ordered records host parameters in the order they were added. Every add goes through
 * checkedFreeSlot before anything is stored.
 */
#include "engine/parameters/ParameterList.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

ParameterList::ParameterList(std::size_t slotCount) : byIndex(slotCount, nullptr), parameterSlots(slotCount, nullptr) {}

ParameterList::~ParameterList()
{
    // Editor-only entries live only in byIndex, so deleting through it frees each entry once. The
    // virtual destructor of ParameterBase destroys derived kinds fully.
    for (ParameterBase* entry : byIndex)
        delete entry;
}

std::vector<int64_t> ParameterList::getRandomiseExclusions() const
{
    return {};
}

bool ParameterList::getSelectionFlag() const
{
    return true;
}

Parameter* ParameterList::parameterAt(int index) const noexcept
{
    if (index < 0 || static_cast<std::size_t>(index) >= parameterSlots.size())
        return nullptr;
    return parameterSlots[static_cast<std::size_t>(index)];
}

std::size_t ParameterList::checkedFreeSlot(int index, const std::string& id) const
{
    // ':' separates identifiers in the framework's keys.
    if (id.find(':') != std::string::npos)
        throw std::invalid_argument("parameter identifier contains ':': " + id);
    if (index < 0 || static_cast<std::size_t>(index) >= byIndex.size())
        throw std::out_of_range("parameter index outside the list: " + id);
    const auto slot = static_cast<std::size_t>(index);
    if (byIndex[slot] != nullptr)
        throw std::invalid_argument("parameter index already taken: " + id);
    return slot;
}

Parameter& ParameterList::addParameter(int index, std::string id, const ParameterRangeTemplate& range,
                                       float defaultValue)
{
    // Validates before constructing, so a rejected index or identifier throws without building the
    // Parameter; the second overload checks again.
    checkedFreeSlot(index, id);
    return addParameter(std::make_unique<Parameter>(index, std::move(id), range, defaultValue));
}

Parameter& ParameterList::addParameter(std::unique_ptr<Parameter> parameter)
{
    const std::size_t slot = checkedFreeSlot(parameter->index, parameter->id);
    // Reserving first means emplace_back cannot throw afterwards, so releasing the unique_ptr
    // never leaves the Parameter without an owner.
    ordered.reserve(ordered.size() + 1);
    byIndex[slot] = parameterSlots[slot] = ordered.emplace_back(parameter.release());
    return *ordered.back();
}

ParameterUI& ParameterList::addUIEntry(int index, std::string id, int liveValueCount)
{
    const std::size_t slot = checkedFreeSlot(index, id);
    auto* entry = new ParameterUI(index, std::move(id), liveValueCount);
    byIndex[slot] = entry;
    return *entry;
}

void ParameterList::renderRamps(uint64_t numSamples, ParameterBufferList& buffers) noexcept
{
    buffers.blockLength = std::min(numSamples, ParameterRamp::capacity);
    for (Parameter* parameter : ordered)
    {
        ParameterRamp* ramp = parameter->valueHolder.ramp();
        // Parameters without a ramp publish nothing and leave their entry, if any, as it was.
        if (ramp == nullptr)
            continue;
        const bool changed = ramp->render(numSamples);
        // A buffer list not sized beforehand by ensureEntries may allocate here; an unchanged
        // rendering keeps the pointer published earlier.
        ParameterBufferEntry& entry = buffers.ensureEntry(static_cast<uint64_t>(parameter->index));
        if (changed)
            entry.data = ramp->data();
        entry.changed = changed;
        entry.steady = ramp->holdsTarget();
        if (entry.usesCopies)
            entry.clearCopiedMarks();
    }
}
