#pragma once

#include "PackInfo.h"
#include "PresetData.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <memory>
#include <vector>

class ParameterList;

// Reads and writes preset documents and reads pack information. A product may derive from it
// to add keys of its own.
class PresetParser
{
public:
    virtual ~PresetParser() = default;

    // Starts from a copy of the default state, so parameters the document does not mention
    // take their defaults. A null document gives that copy unchanged.
    virtual PresetData readPreset(const juce::XmlElement* document, const juce::ValueTree& defaultState,
                                  const ParameterList& parameterList) const;

    // A "plist" document: the categories (lower-cased) when there are any, the extra keys, then
    // one entry per child of the state, in the state's order.
    virtual std::unique_ptr<juce::XmlElement> writePreset(const juce::ValueTree& state,
                                                          const ParameterList& parameterList,
                                                          const std::vector<juce::String>& categories) const;

    // Hook between the categories and the parameters of a written document.
    virtual void addExtraPresetKeys(juce::XmlElement& dictionary) const;

    virtual PackInfo readPackInfo(const juce::XmlElement* document) const;

    // Hooks around the host state: before it is stored, after it was applied.
    virtual void writeExtraState(juce::XmlElement& stateElement);
    virtual void readExtraState(const juce::XmlElement& stateElement);

    // The document's categories, lower-cased, in file order; empty without a document.
    static std::vector<juce::String> readCategories(const juce::XmlElement* document);

    // Keys whose "string" values readPreset keeps in PresetData::textValues.
    std::vector<juce::String> extraTextKeys;
};
