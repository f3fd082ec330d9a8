#pragma once

#include "PendingParameterChanges.h"
#include "SettingsLockWaiter.h"
#include "SubBlockSplitter.h"
#include "UserSettings.h"
#include "engine/kernel/DSPKernel.h"
#include "presets/PresetManager.h"
#include "presets/PresetManagerDelegate.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

// The host-facing processor: owns the engine, the host parameters made from the engine's
// parameter list, their undo history, the preset manager and the settings file; forwards every
// parameter change to the engine, sends editor-made changes to the host as whole gestures,
// drives block processing and saves and restores the host state.
class PluginProcessor : public juce::AudioProcessor,
                        public PresetManagerDelegate,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public juce::Timer
{
public:
    // Host blocks carrying more MIDI events than this make the splitter grow on the audio thread.
    static constexpr std::size_t eventsReservedPerBlock = 2048;
    static constexpr int pendingChangesIntervalMs = 16;
    // While an editor's frames do the timer's work: only for an editor that is in no window.
    static constexpr int pendingChangesBackupIntervalMs = 100;

    PluginProcessor(std::unique_ptr<DSPKernel> ownedKernel, std::string productCodeText,
                    std::unique_ptr<PresetManager> ownedPresetManager, const BusesProperties& buses);
    ~PluginProcessor() override;

    // juce::AudioProcessor
    const juce::String getName() const override;
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }
    bool hasEditor() const override { return true; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram(int) override {}
    const juce::String getProgramName(int) override { return "None"; }
    void changeProgramName(int, const juce::String&) override {}
    bool isBusesLayoutSupported(const BusesLayout& layout) const override;
    void prepareToPlay(double sampleRate, int maximumBlockSize) override;
    void releaseResources() override {}
    void processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;
    void getStateInformation(juce::MemoryBlock& destData) override;
    void setStateInformation(const void* data, int sizeInBytes) override;

    virtual bool notifiesMidiListener() const { return false; }
    // Message thread: random values for the parameters the engine picks, as one undo step.
    virtual void randomise();
    // Audio thread: hands a piece's events to the engine before the piece is rendered.
    virtual void handleSubBlockMidi(std::span<const SubBlockEvent> events);
    virtual void processSubBlock(juce::AudioBuffer<float>& buffer, uint64_t numSamples, uint64_t startSample) = 0;
    virtual void resetEngine();
    virtual void collectMidiOutput(juce::MidiBuffer& out);

    // juce::AudioProcessorValueTreeState::Listener: host automation (audio thread), editor
    // gestures, preset loads and randomising (message thread).
    void parameterChanged(const juce::String& parameterID, float newValue) override;

    // Every 16 ms on the message thread: the deferred preset list sort, then the queued changes.
    // The most-derived class starts the timer as the last step of its constructor: a host may
    // build the instance on a thread of its own while the message thread runs timers, and a
    // callback must never meet a half-built instance.
    void timerCallback() override;
    // Message thread: while an editor ticks, each of its frames does the timer's work and the
    // timer slows to a backup pace; it runs at full pace again when the last editor stops.
    void editorTickStarted();
    void editorTickStopped();

    // PresetManagerDelegate
    void applyPresetState(juce::ValueTree state) override;
    FavouritesStoring storeFavourites(const FavouritesText::Edit& edit) override;
    void restoreFavourites() override;
    ParameterList* getParameterList() override;
    juce::ValueTree copyParameterState() override;

    // The value, in its own units, of the host parameter for the entry at index; 0 for an
    // editor-only entry or an index outside the engine's by-index table.
    float getParameterValue(int index) const noexcept;
    // False for an index outside the engine's by-index table.
    bool isParameter(const juce::String& parameterID, int index) const noexcept;

    // Any thread: queues a change for the timer to send to the host, unless a preset is being
    // applied right now.
    void requestParameterChange(int index, float value) noexcept;

    // Audio thread: copies what the host's play head reports into the engine.
    void updateTransport();

    // Message thread: why the state the host restored last was refused, once; empty when there
    // is nothing to tell. The host may restore before any editor exists, or while one is open.
    juce::String takeRefusedStateMessage();

    const std::unique_ptr<DSPKernel> kernel;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState parameters;
    std::unique_ptr<PresetManager> presetManager;
    const std::string productCode;

    // Kept for the editor between its lives.
    int currentPage = 0;
    bool editorSizeKnown = false;
    float editorWidth = -1.0f;
    float editorHeight = -1.0f;
    juce::String helpPageAddress;
    juce::String latestVersion;

    PendingParameterChanges pendingParameterChanges;
    std::unique_ptr<UserSettings> settingsFile;
    // Message thread: told what became of stars that waited for the settings file (empty when
    // all went well); the editor sets it while it is open. Without it, the processor keeps the
    // message for the next editor (takeUntoldFavouritesMessage).
    std::function<void(const juce::String& message)> favouritesStoredLater;
    juce::String takeUntoldFavouritesMessage() { return std::exchange(untoldFavouritesMessage, {}); }
    // High-resolution milliseconds x 10 at construction: MIDI time stamps count from here.
    const double midiTimeBase;
    std::atomic<bool> acceptsPendingChanges{true};

private:
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout() const;
    void sendPendingParameterChanges();
    void reportLatencyChange();
    // The engine's entry at index; null for an undescribed index or one out of range.
    const ParameterBase* entryAt(int index) const noexcept;
    juce::RangedAudioParameter* hostParameterForIndex(int index) const;
    // The bodies of the two state calls, which may throw where the calls themselves may not.
    void writeState(juce::MemoryBlock& destData);
    void restoreState(const void* data, int sizeInBytes);
    // Keeps the message that tells the user a restored state was refused.
    void noteRefusedState();

    // Host parameter IDs in the order of the engine's orderedParameters, so the audio thread
    // compares without building strings.
    std::vector<juce::String> hostParameterIds;
    SubBlockSplitter splitter;
    // Shows what became of the waiting stars, once the lock waiter stored them.
    void storedWaitingFavourites(const FavouritesStoring& storing);

    bool favouritesRestored = false;
    // An instance going away starts no wait for the settings folder's lock.
    bool goingAway = false;
    juce::String untoldFavouritesMessage;
    // The latest read of the settings file whose favourites this instance showed: the lock
    // waiter's result that answers an earlier one arrives too late to be shown.
    std::uint64_t favouritesShown = 0;
    std::unique_ptr<SettingsLockWaiter> favouritesLockWaiter;
    int tickingEditors = 0;
    // Written on the host's thread that restores the state, taken on the message thread.
    std::mutex refusedStateLock;
    juce::String refusedStateMessage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(PluginProcessor)
};
