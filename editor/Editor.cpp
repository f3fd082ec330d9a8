/*
 * Builds and runs the plug-in window. The constructor lets the design create its components,
 * builds the containers and their index map, gathers activation rules and visibility switches,
 * adds the pages, the page selector and hidden overlays, sizes the window, then starts the frame
 * clock and, last, the parameter watch. Automation only marks rules and switches; each tick runs
 * the processor's queued work, refreshes the preset list, the header, the undo buttons and the
 * live containers, and applies the rules. Header actions go to the preset manager or the processor
 * inside the exception guard, showing an alert when they report a problem. The destructor takes
 * things apart in the reverse order, the watch first.
 */
#include "editor/Editor.h"

#include "presets/ExceptionStop.h"
#include "presets/PresetManager.h"
#include "presets/PresetText.h"
#include "processor/PluginProcessor.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"
#include "ui/lookandfeel/UIColours.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float mainDisplayShare = 0.8f;
const juce::Colour pageButtonCaptionOn{0xff1d1d1d};
const juce::Colour pageButtonCaptionOff{0xffffffff};
const juce::Colour pageButtonBodyOn{0xffeee2df};
const juce::Colour pageButtonBodyOff{0xff00b8f8};

// Runs an editor action that the framework, and so the host, would otherwise see throw: a
// failing action changes nothing rather than bringing the host down.
template <typename Action>
void withoutEscapingExceptions(Action&& action)
{
    runStoppingExceptions(std::forward<Action>(action));
}

// Rounds in the current floating-point rounding mode, which by default sends halves to the even
// neighbour: 12.5 gives 12 and 13.5 gives 14.
int roundedHalfToEven(float value)
{
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

Editor::Editor(PluginProcessor& editedProcessor, std::unique_ptr<PluginDesign> ownedDesign,
               std::unique_ptr<ContainerBuilder> builder)
    : juce::AudioProcessorEditor(editedProcessor), processor(editedProcessor), design(std::move(ownedDesign)),
      presetManager(editedProcessor.presetManager.get())
{
    // Made first: overlayComponents lists it ahead of the header's overlays, and resized places
    // overlays only once it exists.
    controlEditor = std::make_unique<ControlEditorOverlay>();

    pageSelector = std::make_unique<PageSelector>();
    pageSelector->delegate = this;
    // The page buttons use their own caption and body colours, each with an on and an off shade,
    // in place of the look-and-feel's defaults.
    auto& pageLook = pageSelector->lookAndFeel;
    pageLook.useCustomColours = true;
    pageLook.customColours = {pageButtonCaptionOn, pageButtonCaptionOff, pageButtonBodyOn, pageButtonBodyOff};
    pageLook.squareBody = false;
    pageLook.outline = false;
    pageLook.gradient = true;
    pageLook.largeCaption = true;

    // The design creates its components and uses this factory for its header; the header is then
    // read back as a PluginHeader, and the code below uses it without a further check.
    design->createComponents(processor.productCode, [](const HeaderContents& contents) {
        return std::make_unique<PluginHeader>(contents);
    });
    header = dynamic_cast<PluginHeader*>(design->header.get());
    // The category filter and the save dialog's file extension start from the preset manager's
    // current state.
    header->browser->categorySelector->setSelection(presetManager->selectedCategories);
    header->browser->saveAsDialog->fileExtension = presetManager->getExtension();

    // The one path from descriptions to placed controls, the same the tests walk.
    built = std::make_unique<DesignContainers>(design->controls, processor.kernel->getParameterList()->parameters(),
                                               *builder);
    built->install(*design, this, processor.parameters);
    // Index-to-container map that the tick, the rules, the switches and containerAt all read.
    containers = built->map();

    header->presetManager = presetManager;
    const auto* current = presetManager->getCurrentPreset();
    header->setPresetName(current != nullptr ? current->name : PluginHeader::noCurrentPresetName);
    header->delegate = this;
    // The builder is only needed while the containers are built, so it is released here and not
    // kept for the editor's life.
    builder.reset();

    for (auto* section : design->getSections())
        if (section->rule != nullptr)
            rules.push_back(section->rule.get());
    // The design's activation rules and switches arrive as plain pointers; the editor takes them
    // over in ownedRules and ownedSwitches and keeps plain copies in the lists that the watch and
    // the tick walk.
    for (auto* rule : design->getActivationRules())
    {
        ownedRules.emplace_back(rule);
        rules.push_back(rule);
    }
    for (auto* visibilitySwitch : design->getVisibilitySwitches())
    {
        ownedSwitches.emplace_back(visibilitySwitch);
        switches.push_back(visibilitySwitch);
    }

    addAndMakeVisible(*header);
    std::vector<std::string> pageNames;
    for (auto* page : design->pages)
    {
        addAndMakeVisible(*page);
        pageNames.push_back(page->name);
    }
    // One page needs no selector, so it is neither filled nor shown.
    if (hasPageSelector())
    {
        pageSelector->setPages(pageNames, processor.currentPage);
        addAndMakeVisible(*pageSelector);
    }
    showPage(processor.currentPage);
    // Added after the header, the pages and the selector, so each overlay lies in front of them
    // once it is shown.
    for (auto* overlay : overlayComponents())
    {
        addChildComponent(*overlay);
        overlay->setVisible(false);
    }

    header->browser->setDirectories(presetManager->getDirectories());
    header->setPresetList(presetManager->getFilteredPresets());
    // Runs once rules, switches and containers all exist, so every control starts with the
    // activation that the current values give.
    readRuleValues();

    // Its setSize triggers resized while constructed is still false, so only setInitialSize
    // decides what the processor keeps as the editor's size.
    setInitialSize();
    refreshPresetList();
    // Stars that waited for the settings file were kept, or refused, while the editor was open.
    processor.favouritesStoredLater = [this](const juce::String& message) {
        withoutEscapingExceptions([this, &message] {
            refreshPresetList();
            showFavouritesNotice(message);
        });
    };

    // A rate below 1 starts no clock: then no tick runs, and the destructor has no last frame to
    // run.
    if (const int rate = design->getRefreshRate(); rate >= 1)
    {
        processor.editorTickStarted();
        frameClock = std::make_unique<FrameClock>(*this, rate, [this] { tick(); });
    }
    // From here on, resized records every new size in the processor.
    constructed = true;
    // Last: automation may arrive from now on, and finds everything built.
    startWatchingParameters();
}

Editor::~Editor()
{
    // Before anything is taken apart, so the processor can no longer call into this editor.
    processor.favouritesStoredLater = nullptr;
    // First: no automation may reach an editor that is being taken apart.
    parameterWatch.reset();
    if (frameClock != nullptr)
    {
        frameClock.reset();
        // A last frame's work: what this editor queued reaches the host now, on the thread that
        // closes it. With no editor open, a host may serve the plug-in's timer from a thread of
        // the plug-in's own, later than the host's next look at its parameters.
        withoutEscapingExceptions([this] { processor.timerCallback(); });
        // Pairs with editorTickStarted in the constructor; it is reached only when a clock was
        // started.
        processor.editorTickStopped();
    }
    // The overlays include the header's, and the header belongs to the design, so they are removed
    // before the design goes.
    for (auto* overlay : overlayComponents())
        removeChildComponent(overlay);
    built.reset();
    containers.clear();
    rules.clear();
    switches.clear();
    ownedRules.clear();
    ownedSwitches.clear();
    // Cleared before the design is reset, so a resize during teardown skips the header.
    header = nullptr;
    design.reset();
    pageSelector.reset();
    controlEditor.reset();
}

void Editor::startWatchingParameters()
{
    // Only indices that have a parameter entry are watched; a watched index is the same parameter
    // index that rule conditions and switches compare against.
    std::vector<int> indices;
    const auto& entries = processor.kernel->getParameterList()->parameters();
    for (std::size_t index = 0; index < entries.size(); ++index)
        if (entries[index] != nullptr)
            indices.push_back(static_cast<int>(index));
    parameterWatch = std::make_unique<ParameterWatch>(
        processor, std::move(indices), [this](int index, float newValue) { noteParameterChange(index, newValue); });
}

bool Editor::hasPageSelector() const
{
    // Two or more pages need a selector.
    return design->pages.size() >= 2;
}

std::vector<juce::Component*> Editor::overlayComponents() const
{
    // With no header, before it is built or after teardown clears it, the control editor is the
    // only overlay listed.
    std::vector<juce::Component*> overlays{controlEditor.get()};
    if (header != nullptr)
        for (auto* overlay : header->overlaysManager->overlays)
            overlays.push_back(overlay);
    return overlays;
}

std::optional<int> Editor::mainDisplayUsableWidth()
{
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->userArea.getWidth();
    // With no primary display the design's width is used unchanged.
    return std::nullopt;
}

float Editor::initialWidth(int designWidth, std::optional<int> usableDisplayWidth)
{
    const auto width = static_cast<float>(designWidth);
    if (!usableDisplayWidth.has_value())
        return width;
    // Design width 1600 with 1440 usable pixels gives min(1600, 0.8 × 1440) = 1152.
    return std::min(width, mainDisplayShare * static_cast<float>(*usableDisplayWidth));
}

void Editor::setInitialSize()
{
    const auto designWidth = static_cast<float>(design->width);
    const auto designHeight = static_cast<float>(design->height);
    const float w = initialWidth(design->width, mainDisplayUsableWidth());
    setResizeLimits(static_cast<int>(design->minScale * designWidth), static_cast<int>(design->minScale * designHeight),
                    static_cast<int>(design->maxScale * designWidth), static_cast<int>(design->maxScale * designHeight));
    // After the limits, which would let the host resize the window again: only the corner
    // resizer changes the size.
    setResizable(false, true);
    if (auto* limits = getConstrainer())
        limits->setFixedAspectRatio(static_cast<double>(designWidth) / static_cast<double>(designHeight));
    // The height keeps the design's aspect: a 1000 by 600 design at width 800 gives 480.
    const float h = w * designHeight / designWidth;

    // Every editor writes its own metrics, a reopened one too. Everything they give scales with
    // the current height, so this editor's first height serves as well as the first editor's.
    metrics.writeFirstLayout(h, hasPageSelector(), processor.notifiesMidiListener());
    metrics.currentHeight = h;
    // A size kept by the processor from an earlier editor wins, so a reopened window comes back at
    // the size it had when it was closed.
    if (processor.editorSizeKnown)
    {
        setSize(static_cast<int>(processor.editorWidth), static_cast<int>(processor.editorHeight));
        return;
    }
    setSize(static_cast<int>(w), static_cast<int>(h));
    processor.editorWidth = w;
    processor.editorHeight = h;
    processor.editorSizeKnown = true;
}

void Editor::paint(juce::Graphics& g)
{
    g.fillAll(UIColours::background);
}

// Everything scales with the height against the metrics' base height: at base 600 and height 900,
// s is 1.5, so a 40-unit header becomes 60 pixels; pages fill the space between the header and
// selector above and the bottom bar below.
void Editor::resized()
{
    const auto width = getWidth();
    const auto height = static_cast<float>(getHeight());
    metrics.currentHeight = height;
    const float s = height / metrics.baseHeight;
    const float headerHeight = s * metrics.headerHeight;
    const float selectorHeight = s * metrics.pageSelectorHeight;
    const float bottomBar = s * metrics.bottomBarHeight;

    if (header != nullptr)
        header->setBounds(0, 0, width, static_cast<int>(headerHeight));
    if (design != nullptr)
        for (auto* page : design->pages)
            page->setBounds(0, static_cast<int>(selectorHeight + headerHeight), width,
                            static_cast<int>(height - headerHeight - selectorHeight - bottomBar));
    // The null checks let a resize during construction or teardown place only what exists.
    if (pageSelector != nullptr && design != nullptr && hasPageSelector())
        pageSelector->setBounds(0, static_cast<int>(headerHeight), width, static_cast<int>(selectorHeight));
    // Overlays cover the same band as the pages, but start at the header's bottom edge and are
    // rounded half to even, where the pages' edges are truncated.
    const juce::Rectangle<int> overlayArea(0, roundedHalfToEven(headerHeight), width,
                                           roundedHalfToEven(height - headerHeight - bottomBar));
    if (controlEditor != nullptr)
        for (auto* overlay : overlayComponents())
            overlay->setBounds(overlayArea);

    // Only a built editor records its size, so resizes during construction leave the processor's
    // kept size alone.
    if (constructed)
    {
        processor.editorWidth = static_cast<float>(width);
        processor.editorHeight = height;
    }
}

void Editor::noteParameterChange(int index, float newValue)
{
    // Any thread: only atomics are written here; the timer applies them.
    const int truncated = static_cast<int>(newValue);
    for (auto* rule : rules)
        for (auto& condition : rule->conditions)
            if (condition.parameter == index)
            {
                condition.current = truncated;
                rule->changed = true;
                break;
            }
    for (auto* visibilitySwitch : switches)
        if (visibilitySwitch->parameter == index)
        {
            visibilitySwitch->current = truncated;
            visibilitySwitch->changed = true;
            break;
        }
}

void Editor::tick()
{
    withoutEscapingExceptions([this] {
        processor.timerCallback();
        // exchange clears the flag as it reads it, so a change is handled once even if the manager
        // sets it again meanwhile.
        if (presetManager->presetListChanged.exchange(false))
            refreshPresetList();
        // As a refused preset load: the sound stays as it was, and the user learns why.
        if (const auto refusedState = processor.takeRefusedStateMessage(); refusedState.isNotEmpty())
            header->overlaysManager->showAlert(refusedState);
        if (processor.latestVersion != header->latestVersion)
            header->latestVersion = processor.latestVersion;
        if (processor.helpPageAddress != header->helpAddress)
            header->helpAddress = processor.helpPageAddress;
        header->refresh();
        header->undoButton.setEnabled(processor.undoManager.canUndo());
        header->redoButton.setEnabled(processor.undoManager.canRedo());
        // A container redraws its title only when marked dirty and reads values only when it shows
        // live ones, which keeps a tick cheap.
        for (auto& [index, container] : containers)
        {
            if (container->titleDirty)
                container->refreshTitleColour();
            if (container->hasLiveValues)
                container->update();
        }
        applyRules();
    });
}

void Editor::readRuleValues()
{
    // std::round sends halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    const auto rounded = [this](int index) {
        return static_cast<int>(std::round(processor.getParameterValue(index)));
    };
    for (auto* rule : rules)
    {
        for (auto& condition : rule->conditions)
            condition.current = rounded(condition.parameter);
        // Every rule and switch is marked changed, so all of them are applied from the freshly
        // read values.
        rule->changed = true;
    }
    for (auto* visibilitySwitch : switches)
    {
        visibilitySwitch->current = rounded(visibilitySwitch->parameter);
        visibilitySwitch->changed = true;
    }
    applyRules();
}

void Editor::applyRules()
{
    for (auto* rule : rules)
        rule->applyTo(containers);
    for (auto* visibilitySwitch : switches)
        visibilitySwitch->applyTo(containers);
}

void Editor::refreshPresetList()
{
    header->setPresetList(presetManager->getFilteredPresets());
    header->showCurrentPreset();
}

void Editor::requestParameterChange(int index, float value)
{
    processor.requestParameterChange(index, value);
}

UIContainer* Editor::containerAt(int index) const
{
    const auto found = containers.find(index);
    return found != containers.end() ? found->second : nullptr;
}

void Editor::showControlEditor(std::vector<ControlEditorEntry> entries)
{
    withoutEscapingExceptions([this, &entries] {
        std::vector<EditedControlEntry> edited;
        for (auto& entry : entries)
        {
            // Entries with no parameter, or with one the host's parameter state does not know by
            // its identifier, are dropped; the overlay opens with whatever remains, which may be
            // nothing.
            if (entry.parameter == nullptr)
                continue;
            if (auto* hostParameter = processor.parameters.getParameter(juce::String(entry.parameter->id)))
                edited.push_back({hostParameter, std::move(entry), &processor.parameters});
        }
        controlEditor->open(std::move(edited));
    });
}

void Editor::showPage(int page)
{
    for (std::size_t j = 0; j < design->pages.size(); ++j)
    {
        auto* shownPage = design->pages[j];
        const bool shown = static_cast<int>(j) == page;
        // Sections are added to their page when the page is shown; adding one that is already a
        // child just shows it again. A page number outside the range hides every page.
        if (shown)
            for (const auto& entry : shownPage->entries)
                if (entry.section != nullptr)
                    shownPage->addAndMakeVisible(*entry.section);
        shownPage->setVisible(shown);
    }
}

void Editor::pageSelected(int page)
{
    showPage(page);
    // Kept by the processor, so a reopened editor starts on this page.
    processor.currentPage = page;
}

void Editor::directorySelected(PresetDirectory* directory)
{
    presetManager->currentFolder = directory;
    withoutEscapingExceptions([this] { refreshPresetList(); });
}

void Editor::presetSelected(Preset* preset)
{
    withoutEscapingExceptions([this, preset] {
        // A refused load leaves the sound as it was; with no problem text no alert is shown.
        if (!presetManager->loadPreset(preset))
        {
            // The sound stays as it was; the user learns why.
            if (const auto& problem = presetManager->getLoadProblem(); problem.isNotEmpty())
                header->overlaysManager->showAlert(problem);
        }
        // A refused preset leaves the highlight on the current one. After the alert, which reads
        // the problem: highlighting that row asks to load the current preset, which clears it.
        header->showCurrentPreset();
    });
}

void Editor::savePreset(Preset* preset)
{
    // Saves under the preset's own name and categories; a null preset does nothing.
    if (preset != nullptr)
        savePresetAs(preset->name, preset->categories);
}

void Editor::savePresetAs(juce::String name, std::vector<juce::String> categories)
{
    withoutEscapingExceptions([this, &name, &categories] {
        // On failure only the alert is shown; list and selection stay as they were.
        if (const auto saved = presetManager->savePreset(name, categories); saved.failed())
        {
            header->showAlert(saved.getErrorMessage());
            return;
        }
        header->setPresetList(presetManager->getFilteredPresets());
        // The user preset just written, not a factory preset that happens to share its name.
        const auto savedName = PresetText::toPresetName(name);
        Preset* saved = nullptr;
        for (auto* preset : presetManager->getPresets())
            if (preset->kind == PresetKind::user && preset->name == savedName)
                saved = preset;
        if (saved != nullptr)
            presetManager->loadPreset(saved);
        else
            presetManager->selectPresetByName(savedName, true);
        header->showCurrentPreset();
        // Saving may also change the favourites, so their notice follows the save.
        showFavouritesNotice(presetManager->getFavouritesNotice());
    });
}

void Editor::deletePreset(Preset* preset)
{
    withoutEscapingExceptions([this, preset] {
        if (const auto deleted = presetManager->deletePreset(preset); deleted.failed())
        {
            header->showAlert(deleted.getErrorMessage());
            return;
        }
        refreshPresetList();
        showFavouritesNotice(presetManager->getFavouritesNotice());
    });
}

void Editor::categoriesChanged(std::vector<juce::String> categories)
{
    // The filter is stored outside the guard; only the list refresh can fail, and then the list
    // shows its old contents.
    presetManager->selectedCategories = std::move(categories);
    withoutEscapingExceptions([this] { refreshPresetList(); });
}

void Editor::searchTextChanged(juce::String text)
{
    presetManager->searchText = std::move(text);
    withoutEscapingExceptions([this] { refreshPresetList(); });
}

void Editor::favouriteToggled()
{
    withoutEscapingExceptions([this] {
        // The problem text is empty when the favourites were saved, so showFavouritesNotice shows
        // nothing then.
        const auto problem = presetManager->saveFavourites();
        refreshPresetList();
        showFavouritesNotice(problem);
    });
}

void Editor::randomise()
{
    withoutEscapingExceptions([this] { processor.randomise(); });
}

void Editor::undo()
{
    withoutEscapingExceptions([this] {
        // Checked first, so a click with nothing to undo or redo does nothing.
        if (processor.undoManager.canUndo())
            processor.undoManager.undo();
    });
}

void Editor::redo()
{
    withoutEscapingExceptions([this] {
        if (processor.undoManager.canRedo())
            processor.undoManager.redo();
    });
}

void Editor::presetBrowserOpened()
{
    // Another instance may have saved or deleted user presets since the list was last shown.
    withoutEscapingExceptions([this] { presetManager->rescanUserPresets(); });
    // The rescan comes before the favourites are read back, so the list shows both the current
    // files and the current stars.
    showKeptFavourites();
    // Taken from the processor, so each untold message is shown once.
    showFavouritesNotice(processor.takeUntoldFavouritesMessage());
}

void Editor::presetBrowserClosed()
{
    showKeptFavourites();
}

void Editor::showFavouritesNotice(const juce::String& notice)
{
    if (notice.isNotEmpty())
        header->showAlert(notice);
}

void Editor::showKeptFavourites()
{
    // Another instance may have changed the favourites since the list was last shown.
    withoutEscapingExceptions([this] {
        processor.restoreFavourites();
        refreshPresetList();
    });
}
