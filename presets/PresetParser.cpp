/*
 * Turns preset property lists into parameter trees and back, and reads pack information and
 * category lists. Reading starts from a copy of the default tree and sets the value of each child
 * whose id matches a dictionary key; writing emits one key and value per tree child. A parameter
 * with links or stored as text is written as a string through its link list or text function, and
 * read back by searching for the matching text.
 */
#include "PresetParser.h"

#include "PresetText.h"
#include "PropertyList.h"
#include "engine/parameters/ParameterList.h"
#include "engine/parameters/ParameterUnits.h"

#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace
{
// Each child of the parameter tree carries its parameter id in "id" and its value in "value";
// dictionary keys are matched against "id".
const juce::Identifier idProperty{"id"};
const juce::Identifier valueProperty{"value"};
const juce::String categoriesKey{"Categories"};

// Only a product's own text function reads it; generous so it never shortens a stored text.
constexpr int storedTextLength = 1024;

// Linear search comparing std::string ids; null when no parameter has the id, which makes the
// entry a plain number.
const Parameter* findParameter(const ParameterList& parameterList, const juce::String& id)
{
    const auto wanted = id.toStdString();
    for (const auto* parameter : parameterList.orderedParameters())
        if (parameter->id == wanted)
            return parameter;
    return nullptr;
}

bool hasLinks(const Parameter& parameter)
{
    return parameter.links != nullptr && !parameter.links->empty();
}

bool isStoredAsText(const Parameter& parameter)
{
    return (parameter.flags & ParameterFlag::storedAsText) != 0;
}

// Truncation towards zero that stays defined for NaN and values beyond the int range.
int truncateToInt(double value)
{
    // NaN is the only value not equal to itself and maps to 0. For example, 3.9 gives 3, -2.7
    // gives -2 and 1e12 gives INT_MAX.
    if (!(value == value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// When valueToText throws std::out_of_range, the caller writes the number instead, or skips this
// candidate while reading.
std::optional<std::string> displayText(const Parameter& parameter, int value)
{
    try
    {
        return parameter.valueToText(static_cast<float>(value), storedTextLength);
    }
    catch (const std::out_of_range&)
    {
        return std::nullopt;
    }
}

// The "string" a parameter is written as, or nothing when it is written as a "real".
std::optional<std::string> textToWrite(const Parameter& parameter, double value)
{
    // A value of 2.7 gives position 2, so a linked parameter writes the text of its third link. A
    // parameter with links takes this branch even when it is also flagged as text.
    const int position = truncateToInt(value);
    if (hasLinks(parameter))
    {
        // A position outside the list falls back to the number.
        if (position < 0 || static_cast<size_t>(position) >= parameter.links->size())
            return std::nullopt;
        return (*parameter.links)[static_cast<size_t>(position)].text;
    }
    if (isStoredAsText(parameter))
        return displayText(parameter, position);
    return std::nullopt;
}

// The value a "string" entry stands for, or nothing when it changes nothing.
std::optional<juce::String> valueOfText(const Parameter& parameter, const juce::String& text)
{
    // A linked parameter gets the index of the first link with exactly this text, as decimal text;
    // an unknown link text leaves the value as it was.
    const auto wanted = text.toStdString();
    if (hasLinks(parameter))
    {
        const auto& links = *parameter.links;
        for (size_t position = 0; position < links.size(); ++position)
            if (links[position].text == wanted)
                return juce::String(static_cast<int>(position));
        return std::nullopt;
    }
    if (isStoredAsText(parameter))
    {
        // Keeps the first whole value from the truncated minimum up whose display text equals the
        // entry, so with duplicate texts the lowest value wins.
        for (int value = truncateToInt(parameter.minimum); static_cast<float>(value) <= parameter.maximum; ++value)
        {
            if (displayText(parameter, value) == wanted)
                return juce::String(value);
            // Stops before ++value would overflow when the maximum reaches INT_MAX.
            if (value == INT_MAX)
                break;
        }
        // A text that no value in the range shows sets the value to 0.
        return juce::String(0);
    }
    // A string for a parameter that is neither linked nor text-stored changes nothing.
    return std::nullopt;
}
} // namespace

PresetData PresetParser::readPreset(const juce::XmlElement* document, const juce::ValueTree& defaultState,
                                    const ParameterList& parameterList) const
{
    PresetData data{defaultState.createCopy(), {}};

    // Key elements are visited too but match no branch below. A later entry for the same key
    // overwrites an earlier one.
    PropertyList::walkDictionary(document, [&](const juce::String& key, const juce::XmlElement& element) {
        const auto setNumber = [&](const juce::String& number) {
            // The number is stored as the text it was written with, unparsed. An id absent from
            // the default tree, or an empty <real/>, leaves the default.
            auto child = data.state.getChildWithProperty(idProperty, key);
            if (child.isValid() && number.isNotEmpty())
                child.setProperty(valueProperty, number, nullptr);
        };
        const auto text = PropertyList::textOf(element);
        if (element.hasTagName("real") || element.hasTagName("integer"))
            setNumber(text);
        // Standard tools write a switch as a boolean.
        else if (element.hasTagName("true") || element.hasTagName("false"))
            setNumber(element.hasTagName("true") ? "1" : "0");
        else if (element.hasTagName("string") && text.isNotEmpty())
        {
            // A listed key is kept as text, and is also converted when it names a parameter.
            if (std::find(extraTextKeys.begin(), extraTextKeys.end(), key) != extraTextKeys.end())
                data.textValues[key] = text;

            auto child = data.state.getChildWithProperty(idProperty, key);
            if (const auto* parameter = findParameter(parameterList, key); parameter != nullptr && child.isValid())
                if (const auto value = valueOfText(*parameter, text))
                    child.setProperty(valueProperty, *value, nullptr);
        }
        // Returning true keeps the walk going to the dictionary's end.
        return true;
    });
    return data;
}

std::unique_ptr<juce::XmlElement> PresetParser::writePreset(const juce::ValueTree& state,
                                                            const ParameterList& parameterList,
                                                            const std::vector<juce::String>& categories) const
{
    auto document = PropertyList::createDocument();
    auto& dictionary = PropertyList::dictionaryOf(*document);

    if (!categories.empty())
    {
        PropertyList::appendKey(dictionary, categoriesKey);
        // The array follows its key directly, so a reader pairing each value with the preceding
        // key finds it.
        auto* array = dictionary.createNewChildElement("array");
        for (const auto& category : categories)
            PropertyList::appendTextElement(*array, "string", PresetText::toCategory(category));
    }

    addExtraPresetKeys(dictionary);

    // Every child is written; one whose id no parameter has becomes a real.
    for (const auto& child : state)
    {
        const auto id = child.getProperty(idProperty).toString();
        const auto value = static_cast<double>(child.getProperty(valueProperty));
        PropertyList::appendKey(dictionary, id);

        const auto* parameter = findParameter(parameterList, id);
        // When textToWrite yields nothing, the value is written as a real with six significant
        // digits, e.g. 0.123456789 as 0.123457.
        if (const auto text = parameter != nullptr ? textToWrite(*parameter, value) : std::nullopt)
            PropertyList::appendTextElement(dictionary, "string", juce::String(*text));
        else
            PropertyList::appendTextElement(dictionary, "real", PropertyList::formatReal(static_cast<float>(value)));
    }
    return document;
}

// Adds nothing here; a derived parser overrides it.
void PresetParser::addExtraPresetKeys(juce::XmlElement&) const {}

PackInfo PresetParser::readPackInfo(const juce::XmlElement* document) const
{
    PackInfo info;
    info.directoryKind = DirectoryKind::pack;
    bool desktopDescriptionRead = false;

    PropertyList::walkDictionary(document, [&](const juce::String& key, const juce::XmlElement& element) {
        // A key element is visited under its own text, so a ZefrinPack key marks the pack whatever
        // value follows it.
        if (element.hasTagName("key"))
        {
            if (key == "ZefrinPack")
                info.isMakerPack = true;
            return true;
        }
        if (!element.hasTagName("string"))
            return true;

        const auto text = PropertyList::textOf(element);
        // The desktop description wins in either order: read after the plain one it overwrites it,
        // read first it blocks it through the flag.
        if (key == "PackName")
            info.packName = text;
        else if (key == "PackDescription_desktop")
        {
            info.packDescription = text;
            desktopDescriptionRead = true;
        }
        else if (key == "PackDescription" && !desktopDescriptionRead)
            info.packDescription = text;
        else if (key == "WebURL")
            info.webUrl = juce::URL(text);
        return true;
    });
    return info;
}

// Both state hooks do nothing here; derived parsers override them.
void PresetParser::writeExtraState(juce::XmlElement&) {}

void PresetParser::readExtraState(const juce::XmlElement&) {}

std::vector<juce::String> PresetParser::readCategories(const juce::XmlElement* document)
{
    std::vector<juce::String> categories;
    // Reads the first array under the Categories key, then stops the walk.
    PropertyList::walkDictionary(document, [&](const juce::String& key, const juce::XmlElement& element) {
        if (!element.hasTagName("array") || key != categoriesKey)
            return true;
        // Whitespace text children and empty items are skipped; "Bass" and "bass" both become bass
        // and both are kept.
        for (const auto* item : element.getChildIterator())
            if (const auto text = PropertyList::textOf(*item); !item->isTextElement() && text.isNotEmpty())
                categories.push_back(PresetText::toCategory(text));
        return false;
    });
    return categories;
}
