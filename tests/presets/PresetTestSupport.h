/*
 * Shared helpers for the preset tests. makeParameterState builds parameter trees shaped like the
 * framework's state; these trees serve as the parser's defaults and as the state TestDelegate
 * holds. Small accessors read and set values by id, and CaseName names parameterised cases.
 * ManagerFixtureBase runs a PresetManager over temporary folders with a TestDelegate: start()
 * links the delegate to the manager before calling initialise, so that calls made from the
 * delegate can reach the manager.
 */
#pragma once

#include "engine/parameters/ChorusParameterList.h"
#include "presets/FactoryPresetArchive.h"
#include "presets/PresetManager.h"
#include "presets/PresetManagerDelegate.h"
#include "support/TemporaryFolder.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace presets_test
{
// Names parameterised cases after their "name" field.
struct CaseName
{
    // Info is the test framework's parameter info; the returned name must be a valid test name, so
    // case names keep to letters, digits and underscores.
    template <typename Info>
    std::string operator()(const Info& testCase) const
    {
        return testCase.param.name;
    }
};

// The processor's parameter tree as the framework's parameter state builds it: type
// "Parameters", one child per host parameter, ordered by identifier.
inline juce::ValueTree makeParameterState(const ParameterList& parameterList)
{
    // Copies the parameter pointers in list order, then sorts them by id, so a child's position
    // follows its id and not its place in the list.
    std::vector<const Parameter*> byId(parameterList.orderedParameters().begin(),
                                       parameterList.orderedParameters().end());
    std::sort(byId.begin(), byId.end(), [](const auto* a, const auto* b) { return a->id < b->id; });

    juce::ValueTree state("Parameters");
    for (const auto* parameter : byId)
    {
        juce::ValueTree child("PARAM");
        child.setProperty("id", juce::String(parameter->id), nullptr);
        // Each child starts at its parameter's default value.
        child.setProperty("value", parameter->defaultValue, nullptr);
        state.appendChild(child, nullptr);
    }
    return state;
}

inline juce::String valueOf(const juce::ValueTree& state, const juce::String& id)
{
    // A missing id gives an invalid child, so the result is empty text; numberOf likewise gives 0.
    return state.getChildWithProperty("id", id).getProperty("value").toString();
}

inline double numberOf(const juce::ValueTree& state, const juce::String& id)
{
    return state.getChildWithProperty("id", id).getProperty("value");
}

inline void setValue(juce::ValueTree& state, const juce::String& id, double value)
{
    state.getChildWithProperty("id", id).setProperty("value", value, nullptr);
}

// Stands in for the processor: holds a parameter tree and the favourites text, and records
// what the manager asks of it.
class TestDelegate : public PresetManagerDelegate
{
public:
    TestDelegate() : state(makeParameterState(parameterList)) {}

    // Replaces the held tree with the one the manager applies and counts the call.
    void applyPresetState(juce::ValueTree newState) override
    {
        state = newState;
        ++appliedStates;
    }
    // When refusing, it reports failure with the reason "refused" and leaves favourites unchanged;
    // otherwise it applies the edit and reports the new text.
    FavouritesStoring storeFavourites(const FavouritesText::Edit& edit) override
    {
        ++storedFavourites;
        if (refuseFavourites)
            return {false, {}, "refused"};
        favourites = edit.applyTo(favourites);
        return {true, favourites, {}};
    }
    void restoreFavourites() override
    {
        // Calls back into the manager only when one is linked and favourites have been stored.
        ++restoredFavourites;
        if (manager != nullptr && favourites.isNotEmpty())
            manager->applyFavourites(favourites);
    }
    ParameterList* getParameterList() override { return &parameterList; }
    // Hands out a deep copy, so the manager's edits reach the delegate's tree only through
    // applyPresetState.
    juce::ValueTree copyParameterState() override { return state.createCopy(); }

    ChorusParameterList parameterList;
    juce::ValueTree state;
    juce::String favourites;
    PresetManager* manager = nullptr;
    bool refuseFavourites = false;
    int appliedStates = 0;
    int storedFavourites = 0;
    int restoredFavourites = 0;
};

// A preset manager over the built-in factory archive whose folders lie in a temporary folder.
class ManagerFixtureBase
{
public:
    // documents(), sharedData() and, below documents(), the user preset folder all lie under the
    // temporary root.
    juce::File documents() const { return root.get().getChildFile("Documents"); }
    juce::File sharedData() const { return root.get().getChildFile("Shared"); }
    juce::File productFolder() const { return documents().getChildFile("ZEFRIN").getChildFile("ZEFRIN Chorus"); }
    juce::File userFolder() const { return productFolder().getChildFile("Presets"); }

    std::unique_ptr<PresetManager> makeManager(const juce::String& defaultPresetName = "Rainbow") const
    {
        // Both base folders are created first. The member archive replaces the built-in one only
        // when it holds data, and each manager gets its own parser.
        documents().createDirectory();
        sharedData().createDirectory();
        const bool ownArchive = !archive.isEmpty();
        return std::make_unique<PresetManager>("chprs", ownArchive ? archive.getData() : FactoryPresetArchive::data,
                                               ownArchive ? archive.getSize() : FactoryPresetArchive::size,
                                               defaultPresetName, std::make_unique<PresetParser>(),
                                               PresetFolders(documents(), sharedData()));
    }

    // Builds and initialises the manager with the delegate.
    PresetManager& start(const juce::String& defaultPresetName = "Rainbow", int source = PresetSource::embeddedArchive)
    {
        // The order matters: the manager is built and given its source, then the delegate is
        // linked to it, and only then is it initialised with a fresh default tree.
        manager = makeManager(defaultPresetName);
        manager->setPresetSource(source);
        delegate.manager = manager.get();
        manager->initialise(&delegate, nullptr, makeParameterState(delegate.parameterList));
        return *manager;
    }

    // A preset document with the given categories and values (other parameters left out).
    static juce::String presetDocument(const std::vector<juce::String>& categories,
                                       const std::map<juce::String, double>& values = {})
    {
        // Categories come first, followed by each value as a real in the map's key order.
        juce::String text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
        if (!categories.empty())
        {
            text << "<key>Categories</key><array>";
            for (const auto& category : categories)
                text << "<string>" << category << "</string>";
            text << "</array>";
        }
        for (const auto& [key, value] : values)
            text << "<key>" << key << "</key><real>" << value << "</real>";
        return text + "</dict></plist>\n";
    }

    static juce::File writeFile(const juce::File& file, const juce::String& content)
    {
        // Creates the parent folder first, since the user folder may not exist yet.
        file.getParentDirectory().createDirectory();
        file.replaceWithText(content);
        return file;
    }

    juce::File writeUserPreset(const juce::String& name, const std::vector<juce::String>& categories = {},
                               const std::map<juce::String, double>& values = {}) const
    {
        return writeFile(userFolder().getChildFile(name + ".chprs"), presetDocument(categories, values));
    }

    Preset* find(const juce::String& name, int kind) const
    {
        // Returns the first preset matching both name and kind, or null when none matches.
        for (auto* preset : manager->getPresets())
            if (preset->name == name && preset->kind == kind)
                return preset;
        return nullptr;
    }

    static std::vector<juce::String> namesOf(const std::vector<Preset*>& list)
    {
        std::vector<juce::String> names;
        for (const auto* preset : list)
            names.push_back(preset->name);
        return names;
    }

    // Members are destroyed in reverse order, so the manager goes first, then the delegate, and
    // the temporary folder last.
    TemporaryFolder root;
    // Replaces the built-in factory archive when not empty.
    juce::MemoryBlock archive;
    TestDelegate delegate;
    std::unique_ptr<PresetManager> manager;
};
} // namespace presets_test
