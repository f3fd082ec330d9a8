#pragma once

#include "CategoryScan.h"
#include "FavouritesText.h"
#include "FactoryPresetSet.h"
#include "Preset.h"
#include "PresetData.h"
#include "PresetDirectory.h"
#include "PresetFileReader.h"
#include "PresetFiles.h"
#include "PresetFolders.h"
#include "PresetManagerDelegate.h"
#include "PresetParser.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

class DSPKernel;

// Where the factory presets come from.
namespace PresetSource
{
inline constexpr int embeddedArchive = 3;
inline constexpr int sharedPackFolder = 4;
} // namespace PresetSource

// The preset model that the processor and the editor share: it owns every preset and
// directory, reads the factory set and the user's presets, loads, saves and deletes presets,
// keeps the favourites and the browser's filter, and reads preset categories in the background.
//
// Threads: everything here runs on the message thread, except the three flags, which any thread
// may set, and the two calls of a host's state (restorePresetName, getPresetNameForState). The
// category scans read files on tasks of their own and hand their results back to the message
// thread, so no other thread ever touches a preset or the lists.
class PresetManager : private juce::AsyncUpdater
{
public:
    // The parser is owned from here on. The archive bytes must outlive the manager.
    PresetManager(juce::String presetFileExtension, const void* factoryArchiveData, std::size_t factoryArchiveSize,
                  juce::String defaultPresetNameToLoad, std::unique_ptr<PresetParser> presetParser,
                  PresetFolders presetFolders = {});
    // Stops the category scan and waits for it before anything goes.
    ~PresetManager() override;

    PresetManager(const PresetManager&) = delete;
    PresetManager& operator=(const PresetManager&) = delete;

    // Once, at the end of the owner's construction: reads the presets, loads the default preset
    // and starts the category scan. The default state is copied.
    void initialise(PresetManagerDelegate* owner, DSPKernel* kernel, const juce::ValueTree& defaultParameterState);

    // Applies the preset's values; false for null and for the current preset (it only becomes
    // the selected one then), and false when its file cannot be used: nothing is applied and
    // nothing selected then, and getLoadProblem says why.
    virtual bool loadPreset(Preset* preset);
    // Why the last loadPreset applied nothing to a preset it was asked for, as a sentence for
    // the user; empty when it applied the preset or was not asked to.
    const juce::String& getLoadProblem() const { return loadProblem; }
    // Hooks for products; the chorus overrides none.
    virtual void setKernel(DSPKernel* kernel);
    virtual void presetLoaded(Preset* preset, const PresetData& data);
    virtual void presetsScanned();
    virtual void initialisationFinished();

    // The first preset of that name, upper-cased; loads it, or only marks it current and
    // selected. False when no preset has the name.
    bool selectPresetByName(const juce::String& name, bool load);
    // Any thread: the preset a restored host state names becomes current and selected, without
    // loading it, and currentPresetName holds the name. At once on the message thread; from
    // another thread the message thread takes the name over at its next turn.
    void restorePresetName(const juce::String& name);
    // Any thread: the name a saved host state gives the current preset (a restored name not
    // taken over yet counts); empty when no preset is current.
    juce::String getPresetNameForState() const;
    // The presets of the browser's folder, categories and search text, in list order.
    std::vector<Preset*> getFilteredPresets();
    // Writes the current parameters as a user preset named as given and re-reads the user
    // presets. A failure leaves every file and the list as they were; its message is a short
    // reason for the user. A write-protected preset is never replaced; a replaced file keeps its
    // permissions. A new preset takes no star a deleted preset of its name left behind. A preset
    // of the name that the folder holds and the list does not (another instance saved it since
    // the list was read) is neither replaced nor unstarred: the list is read again and the save
    // refused, so that the user sees it before choosing to save over it.
    juce::Result savePreset(const juce::String& name, const std::vector<juce::String>& categories);
    // Deletes the user preset file with the user preset's name and re-reads the user presets. A
    // refusal (any other kind of preset, a write-protected file) leaves every file as it was; its
    // message is a short reason for the user. A deleted favourite leaves the favourites.
    juce::Result deletePreset(Preset* preset);
    // What the user must be told about the favourites after the last savePreset or deletePreset
    // that worked (a star that could not be removed, a settings file kept aside); empty when
    // there is nothing to tell.
    const juce::String& getFavouritesNotice() const { return favouritesNotice; }
    // Re-reads the user presets as the folder holds them now (another instance may have saved or
    // deleted some); the current and the selected preset stay so while their files are listed.
    void rescanUserPresets();
    // Hands the stars changed here since the favourites were last applied or saved to the owner,
    // which makes those changes to the favourites as they are kept now; then shows what is kept,
    // other instances' stars included. Stars that could not be kept go back to what they were;
    // stars that wait for the settings file stay as they are shown. What the user must be told;
    // empty when all went well, nothing changed or the stars wait.
    juce::String saveFavourites();
    // Shows what a store made elsewhere (the owner's lock waiter) made of the waiting stars, and
    // stores the stars changed here since; the message for the user.
    juce::String showFavouritesStoredLater(const FavouritesStoring& storing);
    // Makes exactly the presets the text names favourites.
    void applyFavourites(const juce::String& text);

    // The deferred re-sort: sorts the list and restores the favourites once after
    // construction, then raises presetListChanged. Reads the owner's favourites, which may
    // touch the disk, and changes the list, so the owner calls it on the message thread (its
    // timer), never from the audio callback.
    void sortPresetListIfNeeded();
    // Gives the presets the categories the scans have read so far; raises presetListChanged when
    // one changed. Also runs by itself on the message loop.
    void applyScannedCategories();
    bool hasCategoryScanFinished() const;

    std::vector<Preset*> getPresets() const;
    std::vector<PresetDirectory*> getDirectories() const;
    PresetDirectory* getUserDirectory() const { return userDirectory; }
    Preset* getCurrentPreset() const { return currentPreset; }
    Preset* getSelectedPreset() const { return selectedPreset; }
    PresetParser& getParser() const { return *parser; }
    // Of preset files, without the dot.
    const juce::String& getExtension() const { return extension; }
    // Only before initialise: read the factory presets from the shared pack folder instead.
    void setPresetSource(int presetSource) { source = presetSource; }

    // Set by the processor on every parameter change, cleared by loading a preset.
    std::atomic<bool> presetModified{false};
    // The editor fetches the filtered list again and clears it.
    std::atomic<bool> presetListChanged{false};
    std::atomic<bool> presetListNeedsSort{true};
    // The name restored from the host state; message thread.
    juce::String currentPresetName;

    // The browser's filter, set by the editor. A null folder means "ALL".
    PresetDirectory* currentFolder = nullptr;
    std::vector<juce::String> selectedCategories;
    juce::String searchText;

private:
    // The preset of the factory set (or a shared pack) with that name, never a user preset: what
    // creation loads, so making an instance reads no user file.
    Preset* findFactoryPreset(const juce::String& name) const;

    void handleAsyncUpdate() override;

    void loadFactoryArchive();
    void addArchivePreset(const FactoryPresetSet::Item& item, PresetDirectory* directory);
    void loadSharedPacks();
    void addPackPreset(const juce::File& file, PresetDirectory* directory);
    void addDefaultPreset();
    // Reads no file: the category scans read the categories not known yet. While the instance is
    // being made not even the known ones are looked up; later re-scans start a scan of their own.
    void scanUserPresets(bool lookUpKnownCategories = true);
    void addUserPreset(const juce::File& file, const juce::String& name, bool lookUpKnownCategories);
    void giveUserDirectoryItsPackInfo();
    // A started scan of the presets awaiting categories, which then await nothing.
    std::unique_ptr<CategoryScan> scanPresetsAwaitingCategories();
    void takeRestoredPresetName();
    void setCurrentPreset(Preset* preset);

    PresetDirectory* addDirectory(std::unique_ptr<PresetDirectory> directory);
    void sortPresets();
    void destroyUserPresets();
    PresetFileReader::Problem readPresetData(const Preset& preset, PresetData& data) const;
    void removeOlderUserPresetFile(const juce::String& name) const;
    juce::String storeFavouriteChanges(std::vector<FavouritesText::Change> changes);
    // Shows the stored favourites, or the known ones when nothing was stored or waits.
    juce::String showStoring(const FavouritesStoring& storing);
    // The stars that differ from the known favourites.
    std::vector<FavouritesText::Change> unsavedFavouriteChanges() const;
    void showKnownFavourites();
    // A new user preset takes no star a deleted preset of its name left in the favourites.
    juce::String dropStaleStarOf(const juce::String& name);
    bool listsUserPreset(const juce::String& name) const;
    Preset* findUserPreset(const juce::String& name) const;

    PresetDirectory* userDirectory = nullptr;
    std::vector<std::unique_ptr<PresetDirectory>> directories;
    std::vector<std::unique_ptr<Preset>> presets;
    Preset* currentPreset = nullptr;
    Preset* selectedPreset = nullptr;
    std::unique_ptr<PresetParser> parser;
    int source = PresetSource::embeddedArchive;
    PresetManagerDelegate* delegate = nullptr;
    juce::ValueTree defaultState;
    const juce::String extension;
    const juce::String defaultPresetName;
    const PresetFolders folders;
    const void* const archiveData;
    const std::size_t archiveSize;
    std::shared_ptr<const FactoryPresetSet> factorySet;
    // The scan started by initialise makes its one pass; of the scans started by later re-scans
    // of the user presets only the newest runs on, the presets of the others being gone.
    std::unique_ptr<CategoryScan> categoryScan;
    std::vector<std::unique_ptr<CategoryScan>> userCategoryScans;
    // Presets made since the last scan started whose categories are not known: the next reads them.
    std::unordered_set<std::uint64_t> presetsAwaitingCategories;
    // What other threads may ask or hand over: the current preset's name, kept by the message
    // thread, and a restored name it has not taken over yet.
    mutable std::mutex stateNameLock;
    juce::String currentPresetNameForState;
    std::optional<juce::String> restoredPresetName;
    juce::String loadProblem;
    // The favourites as last applied or saved, changes waiting for the settings file included.
    FavouritesText::Entries knownFavourites;
    juce::String favouritesNotice;
};
