#pragma once

#include <string>
#include <utility>

// One entry of a parameter list's by-index table.
class ParameterBase
{
public:
    ParameterBase(int entryIndex, std::string identifier, int liveValues)
        : index(entryIndex), id(std::move(identifier)), liveValueCount(liveValues)
    {
    }
    virtual ~ParameterBase() = default;

    ParameterBase(const ParameterBase&) = delete;
    ParameterBase& operator=(const ParameterBase&) = delete;

    // Position in the list's by-index table.
    const int index;
    // Host parameter ID, preset file key and control binding key; never contains ':'.
    const std::string id;
    // How many live floats the engine publishes for this entry's editor control.
    const int liveValueCount;
};

// An entry that exists only for the editor: no host parameter, no range.
class ParameterUI : public ParameterBase
{
public:
    using ParameterBase::ParameterBase;
};
