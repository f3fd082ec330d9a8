/*
 * Construction makes the USER, ALL and FAVOURITES directories. initialise fills the list from the
 * embedded archive or the shared pack folders, adds the default preset and the user presets, then
 * starts a background category scan. Scan results arrive through triggerAsyncUpdate and are
 * matched by serial number in applyScannedCategories, so presets destroyed meanwhile are skipped.
 * Save and delete work on files by name and then rebuild every user preset with scanUserPresets.
 * currentPreset and selectedPreset are raw pointers into presets, so they are cleared or looked up
 * again whenever user presets are destroyed. Favourite stars are compared with knownFavourites and
 * handed to the delegate for storing.
 */
#include "PresetManager.h"

#include "FavouritesText.h"
#include "files/FileReplacer.h"
#include "files/UserFolders.h"
#include "PresetCategoryCache.h"
#include "PresetText.h"
#include "PropertyList.h"
#include "UserPresetsPicture.h"

#include <algorithm>
#include <unordered_map>

namespace
{

bool contains(const std::vector<juce::String>& list, const juce::String& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// True when at least one wanted category is among the preset's categories. An empty wanted list
// gives false, which is why getFilteredPresets calls this only when categories are selected.
bool sharesAnyCategory(const std::vector<juce::String>& wanted, const std::vector<juce::String>& categories)
{
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const juce::String& category) { return contains(categories, category); });
}
} // namespace

PresetManager::PresetManager(juce::String presetFileExtension, const void* factoryArchiveData,
                             std::size_t factoryArchiveSize, juce::String defaultPresetNameToLoad,
                             std::unique_ptr<PresetParser> presetParser, PresetFolders presetFolders)
    : parser(std::move(presetParser)), extension(std::move(presetFileExtension)),
      defaultPresetName(std::move(defaultPresetNameToLoad)), folders(std::move(presetFolders)),
      archiveData(factoryArchiveData), archiveSize(factoryArchiveSize)
{
    // Each directory is owned through a unique_ptr, so userDirectory keeps pointing at the same
    // object when the vector is rotated here and sorted later.
    userDirectory = addDirectory(std::make_unique<PresetDirectory>(DirectoryKind::user, "USER"));
    addDirectory(std::make_unique<PresetDirectory>(DirectoryKind::all, "ALL"));
    addDirectory(std::make_unique<PresetDirectory>(DirectoryKind::favourites, "FAVOURITES"));
    // Listed as "ALL", "FAVOURITES", "USER" until initialise sorts them.
    std::rotate(directories.begin(), directories.begin() + 1, directories.end());
}

PresetManager::~PresetManager()
{
    // The scans go first because their callback triggers an async update on this object. The
    // preset pointers are cleared before the presets they point into are freed.
    categoryScan.reset();
    userCategoryScans.clear();
    cancelPendingUpdate();
    currentPreset = nullptr;
    selectedPreset = nullptr;
    presets.clear();
    directories.clear();
    parser.reset();
    factorySet.reset();
}

void PresetManager::initialise(PresetManagerDelegate* owner, DSPKernel* kernel,
                               const juce::ValueTree& defaultParameterState)
{
    delegate = owner;
    // A deep copy, so later changes to the caller's tree do not alter what the default preset and
    // readPreset start from.
    defaultState = defaultParameterState.createCopy();
    setKernel(kernel);

    // The source is read only here, so setPresetSource after initialise has no effect; a value
    // other than these two adds no factory presets at all.
    if (source == PresetSource::embeddedArchive)
        loadFactoryArchive();
    else if (source == PresetSource::sharedPackFolder)
    {
        loadSharedPacks();
    }

    addDefaultPreset();
    // With false, no cached categories are looked up, so every user preset waits for the scan
    // started at the end of initialise.
    scanUserPresets(false);
    presetsScanned();
    initialisationFinished();
    giveUserDirectoryItsPackInfo();

    // A name with no factory or pack preset gives null, which loadPreset rejects, so the
    // parameters keep their current values.
    if (defaultPresetName.isNotEmpty())
        loadPreset(findFactoryPreset(defaultPresetName));

    // Started only after every preset awaiting categories has been added, so this one scan covers
    // the factory packs and the user presets together.
    categoryScan = scanPresetsAwaitingCategories();
}

void PresetManager::setKernel(DSPKernel*) {}

void PresetManager::presetLoaded(Preset*, const PresetData&) {}

void PresetManager::presetsScanned() {}

void PresetManager::initialisationFinished() {}

// The raw pointer is returned before the unique_ptr can move; the object keeps its address through
// later sorts and rotations.
PresetDirectory* PresetManager::addDirectory(std::unique_ptr<PresetDirectory> directory)
{
    directories.push_back(std::move(directory));
    return directories.back().get();
}

void PresetManager::loadFactoryArchive()
{
    // Read once per process; this manager makes its own presets and directories from it.
    factorySet = FactoryPresetSet::of(archiveData, archiveSize, extension);
    // Items come in archive order: each preset, pack info or pack image goes to the folder item
    // read last before it.
    PresetDirectory* directory = nullptr;
    for (const FactoryPresetSet::Item& item : factorySet->items())
    {
        switch (item.kind)
        {
            case FactoryPresetSet::ItemKind::folder:
                directory = addDirectory(std::make_unique<PresetDirectory>(DirectoryKind::pack, item.name));
                break;
            case FactoryPresetSet::ItemKind::preset:
                addArchivePreset(item, directory);
                break;
            case FactoryPresetSet::ItemKind::packInfo:
                directory->packInfo = parser->readPackInfo(PropertyList::parseText(item.text).get());
                break;
            case FactoryPresetSet::ItemKind::packImage:
                directory->packImage = juce::ImageFileFormat::loadFrom(item.data.getData(), item.data.getSize());
                break;
        }
    }
}

void PresetManager::addArchivePreset(const FactoryPresetSet::Item& item, PresetDirectory* directory)
{
    // A factory preset's only folder is its pack, so it is listed under that pack's name; its text
    // stays in the archive and is fetched through archiveEntryIndex when it is loaded.
    auto preset = std::make_unique<Preset>(item.name, directory, std::vector<juce::String>{directory->name},
                                           item.categories);
    preset->kind = PresetKind::factory;
    preset->archiveEntryIndex = item.archiveEntryIndex;
    presets.push_back(std::move(preset));
}

void PresetManager::loadSharedPacks()
{
    // An undetermined or missing shared folder adds no packs and reports nothing.
    const auto packFolder = folders.sharedPackFolder();
    if (packFolder == juce::File() || !packFolder.isDirectory())
        return;

    // Not the framework's listing: it makes text of every name, also of bytes that are no UTF-8.
    for (const auto& packPath : PresetFiles::listFolders(packFolder))
    {
        // One pack directory per subfolder; presets are taken only from directly inside it, and
        // the info and image files are optional.
        auto* directory = addDirectory(std::make_unique<PresetDirectory>(packPath));
        for (const auto& file : PresetFiles::list(packPath, extension))
            addPackPreset(file, directory);

        if (const auto infoFile = packPath.getChildFile("packInfo.plist"); infoFile.existsAsFile())
            directory->packInfo = parser->readPackInfo(PresetFileReader::read(infoFile).document.get());
        if (const auto imageFile = packPath.getChildFile("packImage.png"); imageFile.existsAsFile())
            directory->packImage = juce::ImageFileFormat::loadFrom(imageFile);
    }
}

void PresetManager::addPackPreset(const juce::File& file, PresetDirectory* directory)
{
    // Categories arrive with the category scan.
    presets.push_back(std::make_unique<Preset>(file.getFullPathName(), PresetText::presetNameOf(file), directory,
                                               std::vector<juce::String>{directory->name},
                                               std::vector<juce::String>{}));
    // Only the serial number is recorded; the scan reports back by it, so a preset destroyed
    // before its result arrives is simply not found.
    presetsAwaitingCategories.insert(presets.back()->serialNumber);
}

void PresetManager::addDefaultPreset()
{
    // Directories are sorted here. The default preset is appended to the sorted list and rotated
    // to the front, e.g. [A, B, C] plus D becomes [D, A, B, C]; it belongs to the directory that
    // sorts first.
    std::sort(directories.begin(), directories.end(),
              [](const auto& a, const auto& b) { return PresetDirectory::sortsBefore(a.get(), b.get()); });
    sortPresets();
    presets.push_back(Preset::createDefaultPreset(directories.front().get()));
    std::rotate(presets.rbegin(), presets.rbegin() + 1, presets.rend());
}

void PresetManager::sortPresets()
{
    std::sort(presets.begin(), presets.end(),
              [](const auto& a, const auto& b) { return Preset::sortsBefore(a.get(), b.get()); });
}

void PresetManager::destroyUserPresets()
{
    const auto isUserPreset = [](const Preset* preset) {
        return preset != nullptr && preset->kind == PresetKind::user;
    };
    // The pointers are cleared before erase frees the objects they point to; setCurrentPreset also
    // clears the name the host state would save.
    if (isUserPreset(currentPreset))
        setCurrentPreset(nullptr);
    if (isUserPreset(selectedPreset))
        selectedPreset = nullptr;

    presets.erase(std::remove_if(presets.begin(), presets.end(),
                                 [&](const auto& preset) { return isUserPreset(preset.get()); }),
                  presets.end());
}

void PresetManager::scanUserPresets(bool lookUpKnownCategories)
{
    destroyUserPresets();

    const auto userFolder = folders.userPresetFolder();
    if (userFolder == juce::File() || !userFolder.isDirectory())
        return;

    // The user folder's names are collected first so that the older folder only adds presets whose
    // names are not already listed.
    std::vector<juce::String> namesInUserFolder;
    for (const auto& file : PresetFiles::list(userFolder, extension))
    {
        const auto name = PresetText::presetNameOf(file);
        namesInUserFolder.push_back(name);
        addUserPreset(file, name, lookUpKnownCategories);
    }

    // A preset in both places is taken from the user preset folder.
    for (const auto& file : PresetFiles::list(folders.olderUserPresetFolder(), extension))
        if (const auto name = PresetText::presetNameOf(file); !contains(namesInUserFolder, name))
            addUserPreset(file, name, lookUpKnownCategories);

    // Sorted before the stars are set, so the favourites are restored against the final list
    // order.
    sortPresets();
    // The new presets show the stars known so far, also where the kept favourites cannot be read
    // again now.
    showKnownFavourites();
    if (delegate != nullptr) // not yet initialised, or already being torn down
        delegate->restoreFavourites();

    // The scans of earlier re-scans hold only presets that are gone now.
    if (lookUpKnownCategories && !presetsAwaitingCategories.empty())
    {
        // Older user scans are cancelled but stay in userCategoryScans until
        // applyScannedCategories sees them finish, so their last results and completion are still
        // collected.
        for (const auto& scan : userCategoryScans)
            scan->cancel();
        userCategoryScans.push_back(scanPresetsAwaitingCategories());
    }
}

void PresetManager::addUserPreset(const juce::File& file, const juce::String& name, bool lookUpKnownCategories)
{
    // A file read once in this process is not read again; any other waits for a scan.
    auto known = lookUpKnownCategories ? PresetCategoryCache::shared().known(file) : std::nullopt;
    presets.push_back(Preset::createUserPreset(name, userDirectory, known.value_or(std::vector<juce::String>{}), file));
    if (!known)
        presetsAwaitingCategories.insert(presets.back()->serialNumber);
}

void PresetManager::giveUserDirectoryItsPackInfo()
{
    // The user directory's pack info is fixed text, not read from any file, and its image is
    // shared with other instances.
    userDirectory->packInfo.packName = "User Presets";
    userDirectory->packInfo.packDescription = "Your own amazing presets!";
    userDirectory->packImage = sharedUserPresetsPicture();
}

std::unique_ptr<CategoryScan> PresetManager::scanPresetsAwaitingCategories()
{
    // Items are gathered in list order from presets still present; serial numbers of presets
    // destroyed since they were marked are dropped, and clearing the set means the next scan
    // covers only presets added after this one.
    std::vector<CategoryScan::Item> items;
    items.reserve(presetsAwaitingCategories.size());
    for (const auto& preset : presets)
        if (presetsAwaitingCategories.count(preset->serialNumber) != 0)
            items.push_back({preset->serialNumber, preset->path, false});
    presetsAwaitingCategories.clear();

    // The callback only triggers an async update, so results are applied by handleAsyncUpdate on
    // the message thread and never on the scan's task.
    auto scan = std::make_unique<CategoryScan>(std::move(items), [this] { triggerAsyncUpdate(); });
    scan->start();
    return scan;
}

void PresetManager::handleAsyncUpdate()
{
    // Both calls do nothing when nothing is pending, so one update serves a restored name, scan
    // results or both.
    takeRestoredPresetName();
    applyScannedCategories();
}

void PresetManager::applyScannedCategories()
{
    std::vector<CategoryScan::Result> results;
    const auto take = [&results](CategoryScan& scan) {
        for (auto& result : scan.takeResults())
            results.push_back(std::move(result));
    };
    // The initial scan stays after it has finished, since hasCategoryScanFinished asks it; taking
    // from it again only collects whatever it still holds.
    if (categoryScan != nullptr)
        take(*categoryScan);
    // A finished scan has handed over its last result before it says so.
    userCategoryScans.erase(std::remove_if(userCategoryScans.begin(), userCategoryScans.end(),
                                           [&take](const auto& scan) {
                                               // hasFinished is read before the results are taken,
                                               // so a scan is erased only when its final results
                                               // were included in this take.
                                               const bool finished = scan->hasFinished();
                                               take(*scan);
                                               return finished;
                                           }),
                            userCategoryScans.end());
    if (results.empty())
        return;

    // Presets destroyed since the scan began are simply not found.
    std::unordered_map<std::uint64_t, Preset*> presetsBySerialNumber;
    for (const auto& preset : presets)
        presetsBySerialNumber.emplace(preset->serialNumber, preset.get());

    bool changed = false;
    for (auto& result : results)
    {
        const auto found = presetsBySerialNumber.find(result.presetSerialNumber);
        // A result equal to the preset's current categories is skipped, so presetListChanged is
        // raised only for a real change.
        if (found == presetsBySerialNumber.end() || found->second->categories == result.categories)
            continue;
        found->second->categories = std::move(result.categories);
        changed = true;
    }
    if (changed)
        presetListChanged = true;
}

bool PresetManager::hasCategoryScanFinished() const
{
    // False until initialise has started its scan; every user scan must also have finished, and an
    // empty list of them counts as finished.
    return categoryScan != nullptr && categoryScan->hasFinished() &&
           std::all_of(userCategoryScans.begin(), userCategoryScans.end(),
                       [](const auto& scan) { return scan->hasFinished(); });
}

PresetFileReader::Problem PresetManager::readPresetData(const Preset& preset, PresetData& data) const
{
    std::unique_ptr<juce::XmlElement> document;
    switch (preset.kind)
    {
    case PresetKind::user:
    case PresetKind::pack:
    {
        // User and pack presets are files; a reader problem is returned as it is and leaves data
        // untouched.
        auto reading = PresetFileReader::read(juce::File(preset.path));
        if (reading.problem != PresetFileReader::Problem::none)
            return reading.problem;
        document = std::move(reading.document);
        break;
    }
    case PresetKind::factory:
        // A factory preset's text comes from the archive; text that does not parse as a document
        // is reported as damaged.
        document = PropertyList::parseText(factorySet->presetText(preset.archiveEntryIndex));
        if (document == nullptr)
            return PresetFileReader::Problem::damaged;
        break;
    default:
        // The default preset has no document: it is a copy of the default state and nothing else.
        data = {defaultState.createCopy(), {}};
        return PresetFileReader::Problem::none;
    }
    // Files and archive text both end as one document, read against the default state and the
    // delegate's parameter list, so initialise must have set the delegate.
    data = parser->readPreset(document.get(), defaultState, *delegate->getParameterList());
    return PresetFileReader::Problem::none;
}

bool PresetManager::loadPreset(Preset* preset)
{
    // Cleared first, so a problem from an earlier call never outlives this one, also when the
    // preset is null or already current.
    loadProblem.clear();
    if (preset == nullptr)
        return false;
    // Asking for the current preset again applies nothing, so edits made since it was loaded are
    // kept.
    if (preset == currentPreset)
    {
        selectedPreset = preset;
        return false;
    }

    // A file that cannot be used leaves the sound as it is: never the defaults in silence.
    PresetData data;
    if (const auto problem = readPresetData(*preset, data); problem != PresetFileReader::Problem::none)
    {
        loadProblem = PresetFileReader::explain(problem, preset->name);
        return false;
    }
    // presetModified is cleared only after the new state has been handed to the delegate; the hook
    // then sees the preset before it becomes current.
    delegate->applyPresetState(data.state.createCopy());
    presetModified = false;
    presetLoaded(preset, data);
    selectedPreset = preset;
    setCurrentPreset(preset);
    return true;
}

bool PresetManager::selectPresetByName(const juce::String& name, bool load)
{
    // The name is normalised like preset names, and the first match in list order wins, whatever
    // its kind.
    const auto wanted = PresetText::toPresetName(name);
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [&](const auto& preset) { return preset->name == wanted; });
    if (found == presets.end())
        return false;

    if (load)
    {
        loadPreset(found->get());
    }
    else
    {
        // Without loading, the preset only becomes current and selected; the parameters and
        // presetModified stay as they are.
        setCurrentPreset(found->get());
        selectedPreset = found->get();
    }
    return true;
}

Preset* PresetManager::findFactoryPreset(const juce::String& name) const
{
    const auto wanted = PresetText::toPresetName(name);
    for (const auto& preset : presets)
        if ((preset->kind == PresetKind::factory || preset->kind == PresetKind::pack) && preset->name == wanted)
            return preset.get();
    return nullptr;
}

void PresetManager::restorePresetName(const juce::String& name)
{
    {
        // Only the pending name is written under the lock; the preset list itself is touched only
        // on the message thread.
        const std::lock_guard<std::mutex> guard(stateNameLock);
        restoredPresetName = name;
    }
    // The list belongs to the message thread: a host's own thread never reads it.
    if (juce::MessageManager::existsAndIsLockedByCurrentThread())
        takeRestoredPresetName();
    else
        triggerAsyncUpdate();
}

void PresetManager::takeRestoredPresetName()
{
    std::optional<juce::String> name;
    {
        const std::lock_guard<std::mutex> guard(stateNameLock);
        // exchange empties the pending name, so a name is taken over once even when several
        // updates were triggered.
        name = std::exchange(restoredPresetName, std::nullopt);
    }
    if (!name)
        return;
    currentPresetName = *name;
    selectPresetByName(*name, false);
}

juce::String PresetManager::getPresetNameForState() const
{
    const std::lock_guard<std::mutex> guard(stateNameLock);
    // A restored name not yet taken over wins, so a host saving its state right after restoring it
    // gets back the name it gave.
    return restoredPresetName.value_or(currentPresetNameForState);
}

void PresetManager::setCurrentPreset(Preset* preset)
{
    // The pointer is message-thread only; just the name is published under the lock for
    // getPresetNameForState. A null preset publishes an empty name.
    currentPreset = preset;
    const std::lock_guard<std::mutex> guard(stateNameLock);
    currentPresetNameForState = preset != nullptr ? preset->name : juce::String();
}

std::vector<Preset*> PresetManager::getFilteredPresets()
{
    // Scan results are applied first so the filter sees every category received so far.
    applyScannedCategories();

    const auto folderName = currentFolder != nullptr ? currentFolder->name : allPresetsFolderName;
    const auto search = PresetText::toSearchText(searchText);

    std::vector<Preset*> listed;
    for (const auto& preset : presets)
    {
        // A preset is listed under each folder name its folders list holds, so a pack preset
        // appears both in its pack and wherever else it is listed.
        if (!contains(preset->folders, folderName))
            continue;
        if (!selectedCategories.empty() && !sharesAnyCategory(selectedCategories, preset->categories))
            continue;
        // Both sides are normalised with toSearchText and compared by substring; empty search text
        // lets every preset through.
        if (search.isNotEmpty() && !PresetText::toSearchText(preset->name).contains(search))
            continue;
        listed.push_back(preset.get());
    }
    return listed;
}

void PresetManager::removeOlderUserPresetFile(const juce::String& name) const
{
    // A write-protected copy stays, as it would in the user folder; the list shows it wherever
    // the user folder has no preset of its name.
    if (const auto older = PresetFiles::find(folders.olderUserPresetFolder(), name, extension);
        older.existsAsFile() && !FileReplacer::isWriteProtected(older))
        older.deleteFile();
}

juce::Result PresetManager::savePreset(const juce::String& name, const std::vector<juce::String>& categories)
{
    // Each refusal says why, in words the editor shows the user as they are.
    const auto refused = [](const juce::String& reason) { return juce::Result::fail("Preset not saved: " + reason); };

    // The name is checked before any folder is looked at, so nothing on disk is touched for a name
    // that could not be saved.
    if (!PresetFiles::isSafeName(name))
        return refused("the name cannot be a file name.");
    if (!PresetFiles::fitsFileNameLimit(name, extension))
        return refused("the name is too long.");

    const auto userFolder = folders.userPresetFolder();
    if (userFolder == juce::File())
        return refused(UserFolders::problem().value_or("the user presets folder is missing and cannot be made") + ".");
    if (!FileReplacer::isWritableFolder(userFolder))
        return refused("the user presets folder is write-protected.");
    // An existing file whose name differs only in case is the same preset.
    const auto existing = PresetFiles::find(userFolder, name, extension);
    if (existing != juce::File() && FileReplacer::isWriteProtected(existing))
        return refused("the preset \"" + name + "\" is write-protected.");

    // What is new is judged by the folder: a preset of the name that another instance (or
    // program) saved since the list was read is not replaced unasked, and its star stays.
    if (existing != juce::File() && !listsUserPreset(PresetText::toPresetName(name)))
    {
        // Re-reading keeps the current and selected presets while their files are listed. Only if
        // the name is still not listed afterwards does the save go on over the existing file.
        rescanUserPresets();
        if (listsUserPreset(PresetText::toPresetName(name)))
            return refused("a preset \"" + name
                           + "\" was saved meanwhile by another instance or program; it is now in the list and "
                             "was not replaced.");
    }
    // Decided before writing: whether the list already had a user preset of the name decides
    // whether a leftover star is dropped afterwards.
    const bool newPreset = !listsUserPreset(PresetText::toPresetName(name));
    const auto document =
        parser->writePreset(delegate->copyParameterState(), *delegate->getParameterList(), categories);
    // An existing file is written under its own spelling, so saving "pad" over "Pad" keeps the
    // file name "Pad" and its permissions.
    const auto file = existing != juce::File() ? existing : PresetFiles::fileFor(userFolder, name, extension);
    // A new preset's file is made by the writer alone, whole; the older copy stays when it fails.
    const auto written = existing != juce::File() ? PresetFiles::writeOver(file, *document)
                                                  : PresetFiles::writeNew(file, *document);
    if (written.failed())
        return refused(written.getErrorMessage() + ".");

    // The save knows what it wrote: the re-scan need not read it back.
    PresetCategoryCache::shared().remember(file, PresetParser::readCategories(document.get()));
    // The older copy goes only after the new file has been written, so a failed write never loses
    // the preset.
    removeOlderUserPresetFile(name);
    scanUserPresets();
    // Only a new preset loses a leftover star; saving over a listed preset keeps its star, and the
    // notice is emptied.
    favouritesNotice = newPreset ? dropStaleStarOf(PresetText::toPresetName(name)) : juce::String();
    return juce::Result::ok();
}

juce::Result PresetManager::deletePreset(Preset* preset)
{
    // Each refusal says why, in words the editor shows the user as they are.
    const auto refused = [](const juce::String& reason) { return juce::Result::fail("Preset not deleted: " + reason); };

    // Only a user preset has a file to delete: a factory preset that shares a user preset's
    // name must not take the user's file with it.
    if (preset == nullptr || preset->kind != PresetKind::user)
        return refused("only user presets can be deleted.");
    const auto userFolder = folders.userPresetFolder();
    if (userFolder == juce::File())
        return refused(UserFolders::problem().value_or("the user presets folder is missing") + ".");

    // By name: the preset object goes with the re-scan below.
    const auto name = preset->name;
    const auto directoryName = preset->directory->name;
    // Found by name in the user folder, ignoring case, not through the preset's path: a preset
    // listed from the older folder is deleted only when a file of its name also lies in the user
    // folder.
    const auto file = PresetFiles::find(userFolder, name, extension);
    if (!file.existsAsFile())
        return refused("the preset \"" + name + "\" is not in the user presets folder.");
    if (FileReplacer::isWriteProtected(file))
        return refused("the preset \"" + name + "\" is write-protected.");
    if (!file.deleteFile())
        return refused("the preset file cannot be deleted.");

    // The older copy goes too unless write-protected, since the re-scan would otherwise list it
    // again under the same name.
    removeOlderUserPresetFile(name);
    scanUserPresets();
    // Current and selected are cleared whatever they were, even when they were a factory preset.
    setCurrentPreset(nullptr);
    selectedPreset = nullptr;
    // A deleted favourite goes from the favourites; deleting any other preset changes none.
    favouritesNotice.clear();
    // The deleted preset's star is removed by directory and name, on top of any other star changes
    // not yet stored.
    if (knownFavourites.names(directoryName, name))
    {
        auto changes = unsavedFavouriteChanges();
        changes.push_back({{directoryName, name}, false});
        favouritesNotice = storeFavouriteChanges(std::move(changes));
    }
    return juce::Result::ok();
}

void PresetManager::rescanUserPresets()
{
    // Names, not pointers, are kept, because scanUserPresets destroys every user preset object; a
    // preset whose file is gone comes back as null.
    const auto userNameOf = [](const Preset* preset) {
        return preset != nullptr && preset->kind == PresetKind::user ? std::optional(preset->name) : std::nullopt;
    };
    const auto current = userNameOf(currentPreset);
    const auto selected = userNameOf(selectedPreset);
    scanUserPresets();
    if (current)
        setCurrentPreset(findUserPreset(*current));
    if (selected)
        selectedPreset = findUserPreset(*selected);
    // Raised unconditionally, since every user preset object has been replaced.
    presetListChanged = true;
}

bool PresetManager::listsUserPreset(const juce::String& name) const
{
    return findUserPreset(name) != nullptr;
}

Preset* PresetManager::findUserPreset(const juce::String& name) const
{
    for (const auto& preset : presets)
        if (preset->kind == PresetKind::user && preset->name == name)
            return preset.get();
    return nullptr;
}

juce::String PresetManager::dropStaleStarOf(const juce::String& name)
{
    auto* preset = findUserPreset(name);
    // A preset that is not starred changes nothing; otherwise every unsaved star difference is
    // stored, not just this one.
    if (preset == nullptr || !preset->favourite)
        return {};
    preset->setFavourite(false);
    return saveFavourites();
}

std::vector<FavouritesText::Change> PresetManager::unsavedFavouriteChanges() const
{
    std::vector<FavouritesText::Change> changes;
    // Each preset's shown star is compared with the known favourites, e.g. a starred preset the
    // favourites do not name gives a change to true.
    for (const auto& preset : presets)
        if (preset->favourite != knownFavourites.names(*preset))
            changes.push_back({{preset->directory->name, preset->name}, preset->favourite});
    return changes;
}

juce::String PresetManager::saveFavourites()
{
    auto changes = unsavedFavouriteChanges();
    if (changes.empty())
        return {};
    return storeFavouriteChanges(std::move(changes));
}

juce::String PresetManager::showFavouritesStoredLater(const FavouritesStoring& storing)
{
    // Stars changed here since are stored on top.
    if (auto changes = unsavedFavouriteChanges(); !changes.empty())
    {
        // The waiting store's message and the new store's message are joined so the user sees
        // both.
        return joinedMessages(storing.message, storeFavouriteChanges(std::move(changes)));
    }
    return showStoring(storing);
}

juce::String PresetManager::storeFavouriteChanges(std::vector<FavouritesText::Change> changes)
{
    // Without an owner, before initialise, nothing is stored and the message is empty.
    if (delegate == nullptr)
        return {};
    std::vector<FavouritesText::Entry> listed;
    // Every listed preset goes with the changes, together with the known favourites in their
    // order, so the owner can apply the edit to the favourites as they are kept now.
    listed.reserve(presets.size());
    for (const auto& preset : presets)
        listed.push_back({preset->directory->name, preset->name});

    return showStoring(
        delegate->storeFavourites(FavouritesText::Edit(std::move(listed), std::move(changes), knownFavourites.inOrder())));
}

juce::String PresetManager::showStoring(const FavouritesStoring& storing)
{
    // Three outcomes: a stored text becomes the known favourites; a waiting store leaves the shown
    // stars as they are; a failed store puts them back to the known favourites.
    if (storing.stored)
    {
        applyFavourites(storing.favourites);
    }
    else if (!storing.waiting)
    {
        // A star that could not be kept is not shown as kept.
        showKnownFavourites();
    }
    return storing.message;
}

void PresetManager::applyFavourites(const juce::String& text)
{
    // The known favourites are replaced outright; presets the text does not name lose their star.
    knownFavourites = FavouritesText::Entries(text);
    showKnownFavourites();
}

void PresetManager::showKnownFavourites()
{
    for (const auto& preset : presets)
        if (preset->favourite != knownFavourites.names(*preset))
            preset->setFavourite(!preset->favourite);
}

void PresetManager::sortPresetListIfNeeded()
{
    // The flag starts true, so the first call after construction always sorts; after that it runs
    // only when something sets the flag again.
    if (!presetListNeedsSort)
        return;
    sortPresets();
    if (delegate != nullptr) // not yet initialised, or already being torn down
        delegate->restoreFavourites();
    presetListChanged = true;
    // Cleared last, after the list has been sorted and marked changed.
    presetListNeedsSort = false;
}

std::vector<Preset*> PresetManager::getPresets() const
{
    // The pointers into the owned list for user presets stop being valid at the next re-scan of
    // user presets.
    std::vector<Preset*> list;
    list.reserve(presets.size());
    for (const auto& preset : presets)
        list.push_back(preset.get());
    return list;
}

std::vector<PresetDirectory*> PresetManager::getDirectories() const
{
    std::vector<PresetDirectory*> list;
    list.reserve(directories.size());
    for (const auto& directory : directories)
        list.push_back(directory.get());
    return list;
}
