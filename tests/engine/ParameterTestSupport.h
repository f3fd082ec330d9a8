/*
 * Shared helpers for the parameter tests. A ParameterList subclass makes the protected adders
 * public, so tests can build any slot layout. A DSPKernel subclass records resets and parameter
 * changes. A small function looks up range templates by number.
 */
#pragma once

#include "engine/kernel/DSPKernel.h"
#include "engine/parameters/ParameterList.h"
#include "engine/parameters/ParameterRangeTemplates.h"

#include <memory>
#include <utility>
#include <vector>

// A list that lets a test add whatever entries it needs.
class TestParameterList : public ParameterList
{
public:
    explicit TestParameterList(std::size_t slotCount) : ParameterList(slotCount) {}

    using ParameterList::addParameter;
    using ParameterList::addUIEntry;

    std::vector<int64_t> getParameterSelection() const override { return {}; }
};

// A kernel that records what reaches its hooks.
class RecordingKernel : public DSPKernel
{
public:
    // Takes ownership of the list and binds it. applyDefaultValues is made public so tests can run
    // the default pass themselves.
    explicit RecordingKernel(std::unique_ptr<ParameterList> list) { bindParameterList(std::move(list)); }

    void resetState() override { ++resetCount; }
    // Records every change as an index and value pair, in call order.
    void parameterChanged(int parameterIndex, float value) override { changes.emplace_back(parameterIndex, value); }

    using DSPKernel::applyDefaultValues;

    int resetCount = 0;
    std::vector<std::pair<int, float>> changes;
};

inline ParameterRangeTemplate rangeTemplate(int number)
{
    // Returns a copy of the numbered template, so a test can edit its fields without affecting any
    // other test.
    return makeParameterRangeTemplates()[static_cast<std::size_t>(number)];
}
