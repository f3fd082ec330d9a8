#pragma once

#include "editor/ControlEditorOverlay.h"
#include "editor/FrameClock.h"
#include "ui/framework/containers/ParameterWatch.h"
#include "editor/PageSelector.h"
#include "editor/PluginHeader.h"
#include "editor/PluginHeaderDelegate.h"
#include "ui/framework/containers/UIContainerDelegate.h"
#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/design/DesignContainers.h"
#include "ui/framework/design/PluginDesign.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

class PluginProcessor;
class PresetManager;

// The plug-in window of the framework: builds one container per described parameter from the
// product's design, places them in their sections, adds the header, the page selector and the
// overlays, sizes itself within the design's limits, and keeps everything current on its tick.
//
// Threads: host automation reaches noteParameterChange on the audio thread. The editor's watch
// on the parameter tree starts once the editor is completely built and stops first when it goes;
// it is an object of its own, so automation never calls through the editor while a derived
// editor is still being built or already gone, and it only writes atomics; controls change on
// the tick.
//
// The tick follows the window's vertical blank, at most at the design's refresh rate: the window
// system wakes the message thread then anyway to paint, so whatever a tick repaints goes out in the
// same wake, and an open editor adds no wake-ups of its own.
class Editor : public juce::AudioProcessorEditor,
               public PluginHeaderDelegate,
               public UIContainerDelegate,
               public PageSelectorDelegate,
               public UIMetricsProvider
{
public:
    Editor(PluginProcessor& editedProcessor, std::unique_ptr<PluginDesign> ownedDesign,
           std::unique_ptr<ContainerBuilder> builder);
    ~Editor() override;

    void paint(juce::Graphics& g) override;
    void resized() override;

    // Any thread: a host parameter changed.
    void noteParameterChange(int index, float newValue);
    // One frame: the processor's queued work, then every live control brought up to date.
    void tick();

    // Every rule condition and switch takes its parameter's value, rounded; then applied.
    void readRuleValues();
    void applyRules();
    void refreshPresetList();
    // Queues a change for the processor to send to the host as one gesture.
    void requestParameterChange(int index, float value);

    // UIContainerDelegate
    void showControlEditor(std::vector<ControlEditorEntry> entries) override;
    // PageSelectorDelegate
    void pageSelected(int page) override;
    // PluginHeaderDelegate
    void directorySelected(PresetDirectory* directory) override;
    void presetSelected(Preset* preset) override;
    void savePreset(Preset* preset) override;
    void savePresetAs(juce::String name, std::vector<juce::String> categories) override;
    void deletePreset(Preset* preset) override;
    void categoriesChanged(std::vector<juce::String> categories) override;
    void searchTextChanged(juce::String text) override;
    void favouriteToggled() override;
    void randomise() override;
    void undo() override;
    void redo() override;
    void presetBrowserOpened() override;
    void presetBrowserClosed() override;

    // UIMetricsProvider: this editor's own metrics, for everything it shows.
    const UIMetrics& getUIMetrics() const noexcept override { return metrics; }

    // The first width: the design's, but at most 80 % of the usable width of the main display.
    static float initialWidth(int designWidth, std::optional<int> usableDisplayWidth);
    static std::optional<int> mainDisplayUsableWidth();

    // Null for an index without a container.
    UIContainer* containerAt(int index) const;
    PluginHeader& getHeader() const { return *header; }
    PluginDesign& getDesign() const { return *design; }

    PluginProcessor& processor;
    std::unique_ptr<PluginDesign> design;
    std::unique_ptr<ControlEditorOverlay> controlEditor;
    std::unique_ptr<PageSelector> pageSelector;
    PresetManager* presetManager;
    // The design's header (owned by the design).
    PluginHeader* header = nullptr;
    ContainerMap containers;
    // Section rules first (not owned), then the design's (owned by ownedRules).
    std::vector<ActivationRule*> rules;
    std::vector<VisibilitySwitch*> switches;
    bool constructed = false;

private:
    // Reads the favourites as they are kept now and shows them.
    void showKeptFavourites();
    // An alert, unless there is nothing to tell.
    void showFavouritesNotice(const juce::String& notice);
    bool hasPageSelector() const;
    // Every overlay that covers the area below the header.
    std::vector<juce::Component*> overlayComponents() const;
    void showPage(int page);
    void setInitialSize();
    void startWatchingParameters();

    UIMetrics metrics;
    std::unique_ptr<FrameClock> frameClock;
    std::unique_ptr<DesignContainers> built;
    std::vector<std::unique_ptr<ActivationRule>> ownedRules;
    std::vector<std::unique_ptr<VisibilitySwitch>> ownedSwitches;
    // Last: automation reaches the editor through it only while everything else exists.
    std::unique_ptr<ParameterWatch> parameterWatch;
};
