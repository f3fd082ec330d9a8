#include "PluginProcessor.h"

#include "HostCallGuard.h"
#include "HostParameterLayout.h"
#include "ParameterValueSanitiser.h"
#include "SavedStateReader.h"
#include "engine/kernel/KernelPreparation.h"
#include "presets/PresetText.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace
{
const juce::Identifier presetNameAttribute{"PresetName"};
const juce::Identifier presetModifiedAttribute{"HasPresetBeenModified"};
const juce::String noPresetName{"Default"};

double midiClockNow()
{
    return juce::Time::getMillisecondCounterHiRes() * 10.0;
}
} // namespace

PluginProcessor::PluginProcessor(std::unique_ptr<DSPKernel> ownedKernel, std::string productCodeText,
                                 std::unique_ptr<PresetManager> ownedPresetManager, const BusesProperties& buses)
    : juce::AudioProcessor(buses),
      kernel(std::move(ownedKernel)),
      parameters(*this, &undoManager, "Parameters", createParameterLayout()),
      presetManager(std::move(ownedPresetManager)),
      productCode(std::move(productCodeText)),
      pendingParameterChanges(kernel->getParameterList()->parameters().size()),
      settingsFile(std::make_unique<UserSettings>()),
      midiTimeBase(midiClockNow())
{
    for (const Parameter* parameter : kernel->getParameterList()->orderedParameters())
    {
        hostParameterIds.emplace_back(parameter->id);
        parameters.addParameterListener(hostParameterIds.back(), this);
        kernel->setParameter(parameter->index, parameter->defaultValue, kernel->rampLength.load());
    }

    favouritesLockWaiter = std::make_unique<SettingsLockWaiter>(
        *settingsFile, [this](const FavouritesStoring& storing) { storedWaitingFavourites(storing); });
    presetManager->initialise(this, kernel.get(), parameters.copyState());
}

PluginProcessor::~PluginProcessor()
{
    stopTimer();
    favouritesLockWaiter->stop();
    goingAway = true;
    // Hosts make and drop instances to scan and to answer queries: only one whose favourites
    // were changed here writes them, and one that never read them writes nothing. A host that
    // closes the plug-in never waits for the settings file's lock: stars that cannot be stored
    // now are left for the next store of any instance.
    if (favouritesRestored)
        presetManager->saveFavourites();
    favouritesLockWaiter.reset();
    for (const auto& id : hostParameterIds)
        parameters.removeParameterListener(id, this);
    settingsFile.reset();
    pendingParameterChanges.clear();
    presetManager.reset();
}

juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout() const
{
    return HostParameterLayout::make(*kernel->getParameterList());
}

const juce::String PluginProcessor::getName() const
{
    return JucePlugin_Name;
}

bool PluginProcessor::isBusesLayoutSupported(const BusesLayout& layout) const
{
    const auto output = layout.getMainOutputChannelSet();
    const bool monoOrStereo =
        output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo();
    return monoOrStereo && layout.getMainInputChannelSet() == output;
}

void PluginProcessor::prepareToPlay(double sampleRate, int)
{
    const auto* output = getBus(false, 0);
    prepareKernelForPlayback(*kernel, sampleRate, output != nullptr ? output->getNumberOfChannels() : 0);
    splitter.reserve(eventsReservedPerBlock);
}

void PluginProcessor::processBlock(juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    const juce::ScopedNoDenormals noDenormals;

    updateTransport();
    reportLatencyChange();

    splitter.split(midi, static_cast<uint64_t>(std::max(buffer.getNumSamples(), 0)));
    splitter.forEachPiece([this](std::span<const SubBlockEvent> events) { handleSubBlockMidi(events); },
                          [this, &buffer](uint64_t start, uint64_t length) { processSubBlock(buffer, length, start); });

    // The host's events are not passed through; only what the engine sends goes out.
    midi.clear();
    collectMidiOutput(midi);
}

void PluginProcessor::reportLatencyChange()
{
    const int latency = kernel->getLatencySamples();
    if (latency != getLatencySamples())
        setLatencySamples(latency);
}

void PluginProcessor::updateTransport()
{
    auto* hostPlayHead = getPlayHead();
    if (hostPlayHead == nullptr)
        return;
    const auto position = hostPlayHead->getPosition();
    if (!position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
        kernel->tempo = *bpm;
    if (const auto ppq = position->getPpqPosition())
        kernel->ppqPosition = *ppq;
    if (const auto signature = position->getTimeSignature())
    {
        kernel->timeSignatureNumerator = static_cast<double>(signature->numerator);
        kernel->timeSignatureDenominator = signature->denominator;
    }
    if (const auto samples = position->getTimeInSamples())
        kernel->timeInSamples = static_cast<double>(*samples);
    if (const auto loop = position->getLoopPoints())
    {
        kernel->loopStart = loop->ppqStart;
        kernel->loopEnd = loop->ppqEnd;
    }
    kernel->isPlaying = position->getIsPlaying();
}

void PluginProcessor::handleSubBlockMidi(std::span<const SubBlockEvent> events)
{
    for (const SubBlockEvent& event : events)
    {
        // The sample position plus the time since construction, in tenths of a millisecond.
        const auto stamp = static_cast<int64_t>(event.samplePosition + (midiClockNow() - midiTimeBase));
        kernel->handleMidiEvent(event.bytes.data(), stamp, event.samplePosition);
    }
}

void PluginProcessor::resetEngine()
{
    kernel->reset();
}

void PluginProcessor::collectMidiOutput(juce::MidiBuffer&) {}

void PluginProcessor::parameterChanged(const juce::String& parameterID, float newValue)
{
    const auto& ordered = kernel->getParameterList()->orderedParameters();
    const uint64_t rampSamples = kernel->rampLength.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < hostParameterIds.size(); ++i)
        if (hostParameterIds[i] == parameterID)
            kernel->setParameter(ordered[i]->index, newValue, rampSamples);

    presetManager->presetModified = true;
}

void PluginProcessor::timerCallback()
{
    // Sorting restores the favourites from disk: never on the audio thread.
    presetManager->sortPresetListIfNeeded();
    sendPendingParameterChanges();
}

void PluginProcessor::editorTickStarted()
{
    if (tickingEditors++ == 0)
        startTimer(pendingChangesBackupIntervalMs);
}

void PluginProcessor::editorTickStopped()
{
    if (tickingEditors > 0 && --tickingEditors == 0)
        startTimer(pendingChangesIntervalMs);
}

void PluginProcessor::sendPendingParameterChanges()
{
    pendingParameterChanges.drain([this](int index, float value) {
        if (auto* parameter = hostParameterForIndex(index))
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost(parameter->convertTo0to1(value));
            parameter->endChangeGesture();
        }
    });
}

void PluginProcessor::requestParameterChange(int index, float value) noexcept
{
    if (acceptsPendingChanges.load(std::memory_order_acquire))
        pendingParameterChanges.request(index, value);
}

const ParameterBase* PluginProcessor::entryAt(int index) const noexcept
{
    // Editors ask on the audio thread too, where an index out of range must not throw.
    const auto& entries = kernel->getParameterList()->parameters();
    return index >= 0 && static_cast<std::size_t>(index) < entries.size() ? entries[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

juce::RangedAudioParameter* PluginProcessor::hostParameterForIndex(int index) const
{
    const ParameterBase* entry = entryAt(index);
    return entry != nullptr ? parameters.getParameter(juce::String(entry->id)) : nullptr;
}

void PluginProcessor::randomise()
{
    // Brings the tree's values up to date first, so a random value equal to a stale tree value
    // still lands, and the catching-up stays out of the randomise step's undo transaction.
    parameters.copyState();
    undoManager.beginNewTransaction();
    for (const auto& [parameter, value] : kernel->randomise())
    {
        const juce::String id(parameter->id);
        if (parameters.getParameter(id) != nullptr)
            parameters.getParameterAsValue(id) = value;
    }
}

float PluginProcessor::getParameterValue(int index) const noexcept
{
    const ParameterBase* entry = entryAt(index);
    if (entry == nullptr)
        return 0.0f;
    const auto* value = parameters.getRawParameterValue(juce::String(entry->id));
    return value != nullptr ? value->load() : 0.0f;
}

bool PluginProcessor::isParameter(const juce::String& parameterID, int index) const noexcept
{
    const ParameterBase* entry = entryAt(index);
    // Byte for byte, without building a string: editors ask this on the audio thread too.
    return entry != nullptr && std::string_view(parameterID.toRawUTF8()) == entry->id;
}

void PluginProcessor::applyPresetState(juce::ValueTree state)
{
    ParameterValueSanitiser::sanitise(state, parameters);

    const bool accepted = acceptsPendingChanges.exchange(false);
    // However the replacing ends: a host may cancel its thread inside it.
    const juce::ScopeGuard acceptAgain{[this, accepted] { acceptsPendingChanges = accepted; }};
    kernel->resetPending = true;
    const juce::ScopedLock lock(getCallbackLock());
    parameters.replaceState(state);
}

FavouritesStoring PluginProcessor::storeFavourites(const FavouritesText::Edit& edit)
{
    auto storing = settingsFile->storeFavourites(edit, UserSettings::LockWait::leaveEditFile);
    if (storing.waiting && !goingAway)
        favouritesLockWaiter->startWaiting(edit);
    favouritesShown = std::max(favouritesShown, storing.sequence);
    return storing;
}

void PluginProcessor::storedWaitingFavourites(const FavouritesStoring& storing)
{
    // A click stored since showed a later state of the file: only the words are new.
    const bool overtaken = storing.stored && storing.sequence < favouritesShown;
    favouritesShown = std::max(favouritesShown, storing.sequence);
    const auto message = presetManager->showFavouritesStoredLater(
        overtaken ? FavouritesStoring{false, {}, storing.message, true} : storing);
    if (favouritesStoredLater)
        favouritesStoredLater(message);
    else if (message.isNotEmpty())
        untoldFavouritesMessage = message;
}

void PluginProcessor::restoreFavourites()
{
    favouritesRestored = true;
    // Without a settings file that can be used, the favourites stay as they are.
    if (const auto text = settingsFile->loadFavouritesWithWaitingChanges())
        presetManager->applyFavourites(*text);
}

ParameterList* PluginProcessor::getParameterList()
{
    return kernel->getParameterList();
}

juce::ValueTree PluginProcessor::copyParameterState()
{
    return parameters.copyState();
}

void PluginProcessor::getStateInformation(juce::MemoryBlock& destData)
{
    // A state that cannot be written is left empty.
    if (!runGuardedForHost([&] { writeState(destData); }))
        destData.reset();
}

void PluginProcessor::writeState(juce::MemoryBlock& destData)
{
    // Hosts save on threads of their own too: the name comes without touching the preset list.
    const auto currentName = presetManager->getPresetNameForState();
    const juce::String presetName = currentName.isNotEmpty() ? currentName : noPresetName;

    juce::ValueTree state;
    {
        const juce::ScopedLock lock(getCallbackLock());
        state = parameters.copyState();
    }
    state.setProperty(presetNameAttribute, presetName, nullptr);
    state.setProperty(presetModifiedAttribute, presetManager->presetModified.load(), nullptr);

    const auto xml = state.createXml();
    presetManager->getParser().writeExtraState(*xml);
    copyXmlToBinary(*xml, destData);
}

void PluginProcessor::setStateInformation(const void* data, int sizeInBytes)
{
    // A state that cannot be applied leaves what it reached.
    runGuardedForHost([&] { restoreState(data, sizeInBytes); });
}

void PluginProcessor::restoreState(const void* data, int sizeInBytes)
{
    // A chunk not in the shape the plug-in saves is refused like one that does not parse: the
    // current parameters and preset stay, and the user is told. An empty one holds nothing to tell.
    const auto xml = SavedStateReader::read(data, sizeInBytes);
    if (xml == nullptr || !xml->hasTagName(parameters.state.getType().toString()))
    {
        if (data != nullptr && sizeInBytes > 0)
            noteRefusedState();
        return;
    }
    {
        // What the editor would tell is about values that are no longer there.
        const std::lock_guard<std::mutex> guard(refusedStateLock);
        refusedStateMessage.clear();
    }

    applyPresetState(SavedStateReader::toParameterTree(*xml));
    presetManager->getParser().readExtraState(*xml);

    // After the tree: applying it marked the preset modified, the stored flag wins.
    // A name longer than any file name names no preset; only that much is kept.
    const auto presetName = xml->getStringAttribute(presetNameAttribute).substring(0, PresetText::longestName);
    presetManager->presetModified = xml->getBoolAttribute(presetModifiedAttribute, false);
    presetManager->restorePresetName(presetName);
}

void PluginProcessor::noteRefusedState()
{
    const auto currentName = presetManager->getPresetNameForState();
    const auto message = "The saved session could not be read and was not loaded; the plug-in kept its current values"
                         " (preset \"" + (currentName.isNotEmpty() ? currentName : noPresetName) + "\").";
    const std::lock_guard<std::mutex> guard(refusedStateLock);
    refusedStateMessage = message;
}

juce::String PluginProcessor::takeRefusedStateMessage()
{
    const std::lock_guard<std::mutex> guard(refusedStateLock);
    return std::exchange(refusedStateMessage, {});
}
