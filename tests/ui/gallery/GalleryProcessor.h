#pragma once

#include "engine/kernel/DSPKernel.h"
#include "engine/parameters/ParameterList.h"
#include "engine/parameters/ParameterRangeTemplates.h"
#include "engine/parameters/ParameterUnits.h"
#include "presets/PresetManager.h"
#include "processor/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gallery
{
// One made-up parameter of the gallery's effect: a host parameter with its range and the value
// the gallery shows, or an editor-only entry with the live floats the engine publishes for it.
struct GalleryParameter
{
    std::string id;
    ParameterRangeTemplate range;
    float value = 0.0f;
    bool editorOnly = false;
    std::vector<float> liveValues;
};

inline GalleryParameter hostParameter(std::string id, ParameterRangeTemplate range, float value)
{
    return {std::move(id), std::move(range), value, false, {}};
}

inline GalleryParameter rangedParameter(std::string id, float minimum, float maximum, float value,
                                        int unit = ParameterUnit::plain)
{
    ParameterRangeTemplate range;
    range.minimum = minimum;
    range.maximum = maximum;
    range.unit = unit;
    return hostParameter(std::move(id), std::move(range), value);
}

// A whole-number host parameter that applies at once (choices, counts, switches).
inline GalleryParameter steppedParameter(std::string id, float minimum, float maximum, float value,
                                         int unit = ParameterUnit::integer)
{
    auto parameter = rangedParameter(std::move(id), minimum, maximum, value, unit);
    parameter.range.flags = ParameterFlag::stepped;
    return parameter;
}

// On one of the shared ranges the products build their parameters from.
inline GalleryParameter templatedParameter(std::string id, int templateNumber, float value)
{
    return hostParameter(std::move(id), makeParameterRangeTemplates().at(static_cast<std::size_t>(templateNumber)),
                         value);
}

inline GalleryParameter editorEntry(std::string id, std::vector<float> liveValues)
{
    return {std::move(id), {}, 0.0f, true, std::move(liveValues)};
}

// The made-up effect's parameter list: the rows in order, one index each.
class GalleryParameterList : public ParameterList
{
public:
    explicit GalleryParameterList(const std::vector<GalleryParameter>& rows) : ParameterList(rows.size())
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            const auto& row = rows[i];
            const int index = static_cast<int>(i);
            if (row.editorOnly)
                addUIEntry(index, row.id, static_cast<int>(row.liveValues.size()));
            else
                addParameter(index, row.id, row.range, row.value);
        }
    }

    std::vector<int64_t> getParameterSelection() const override { return {}; }
};

// An engine that makes no sound: it only holds the parameters and their live values.
class GalleryKernel : public DSPKernel
{
public:
    explicit GalleryKernel(const std::vector<GalleryParameter>& rows)
    {
        bindParameterList(std::make_unique<GalleryParameterList>(rows));
    }

    void resetState() override {}
    void parameterChanged(int, float) override {}
};

// A processor over the made-up list, with host parameters, undo and live values as the product's
// processor has them, so that every kind of control binds to it as it would in a product. Its
// presets come from nowhere and its timer never starts.
class GalleryProcessor : public PluginProcessor
{
public:
    explicit GalleryProcessor(const std::vector<GalleryParameter>& rows)
        : PluginProcessor(std::make_unique<GalleryKernel>(rows), "zfrngallery", makePresetManager(), stereoBuses())
    {
        for (std::size_t i = 0; i < rows.size(); ++i)
            setLiveValues(static_cast<int>(i), rows[i].liveValues);
    }

    void processSubBlock(juce::AudioBuffer<float>&, uint64_t, uint64_t) override {}
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }

    // The index of the made-up parameter; throws for an identifier the list does not hold.
    int indexOf(const std::string& id) const
    {
        const auto& entries = kernel->getParameterList()->parameters();
        const auto found = std::find_if(entries.begin(), entries.end(),
                                        [&id](const ParameterBase* entry) { return entry != nullptr && entry->id == id; });
        if (found == entries.end())
            throw std::invalid_argument("the gallery has no parameter " + id);
        return static_cast<int>(found - entries.begin());
    }

    // As the engine publishes them; only as many floats as the entry has.
    void setLiveValues(int index, const std::vector<float>& values)
    {
        float* cells = kernel->liveValues.at(static_cast<std::size_t>(index));
        const auto count = static_cast<std::size_t>(kernel->getParameterList()->parameters()[static_cast<std::size_t>(index)]->liveValueCount);
        for (std::size_t k = 0; cells != nullptr && k < std::min(count, values.size()); ++k)
            cells[k] = values[k];
    }

    juce::RangedAudioParameter& hostParameter(const std::string& id)
    {
        auto* found = parameters.getParameter(juce::String(id));
        if (found == nullptr)
            throw std::invalid_argument("no host parameter " + id);
        return *found;
    }

    // In the parameter's own units, as host automation sets it.
    void automate(const std::string& id, float value)
    {
        auto& parameter = hostParameter(id);
        parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
    }

    float valueOf(const std::string& id) { return hostParameter(id).convertFrom0to1(hostParameter(id).getValue()); }

private:
    static std::unique_ptr<PresetManager> makePresetManager()
    {
        return std::make_unique<PresetManager>("zgallery", nullptr, 0, juce::String(), std::make_unique<PresetParser>());
    }

    static BusesProperties stereoBuses()
    {
        return BusesProperties()
            .withInput("Input", juce::AudioChannelSet::stereo(), true)
            .withOutput("Output", juce::AudioChannelSet::stereo(), true);
    }
};
} // namespace gallery
