#pragma once

#include "engine/RandomSource.h"
#include "engine/parameters/ParameterList.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The audio engine's base: owns the product's parameter list, turns parameter changes into
// ramps or stepped values, and publishes the live values editor controls read.
class DSPKernel
{
public:
    DSPKernel();
    virtual ~DSPKernel();

    DSPKernel(const DSPKernel&) = delete;
    DSPKernel& operator=(const DSPKernel&) = delete;

    // Clears product state after a preset load or a randomise.
    virtual void resetState() = 0;
    // Lets the product override a randomly proposed value.
    virtual float randomiseValue(const std::map<int, float>& chosenSoFar, int parameterIndex, float proposed);
    // Maps an identifier before link resolution compares it.
    virtual std::string mapParameterId(const std::string& id);
    // After the processor has set the rates; products prepare their blocks here.
    virtual void prepare();
    virtual void reset();
    // One sub-block: runs a pending resetState. Overrides call this first.
    virtual void process(uint64_t numSamples, uint64_t startSample, int bus);
    virtual void handleMidiEvent(const uint8_t* message, int64_t timestamp, int64_t samplePosition);
    // Every change of a stepped parameter, with the value as received (unclamped, unscaled).
    // Runs on the thread that changed the parameter: the message thread for editor gestures
    // and preset loads, the audio thread for automation.
    virtual void parameterChanged(int parameterIndex, float value) = 0;
    virtual int getLatencySamples();
    // Any thread, never allocates, locks or throws. Requests for an index that names no
    // Parameter, and NaN values, are ignored.
    virtual void setParameter(int parameterIndex, float value, uint64_t rampSamples);

    // Takes the list, allocates the live values and activity cells, resolves links. Only the
    // first call has an effect.
    void bindParameterList(std::unique_ptr<ParameterList> list);

    // Message thread: a random value for every parameter not excluded by the list, in host
    // order, and a reset request for the next process.
    std::vector<std::pair<Parameter*, float>> randomise();

    // Reseeds the generator behind randomise (seeded from the clock at construction).
    void seedRandom(uint32_t seed) { random.seed(seed); }

    ParameterList* getParameterList() const noexcept { return parameterList.get(); }

    // Host transport, written by the processor once per block when the host supplies it.
    double tempo = 120.0;
    double timeSignatureNumerator = 4.0;
    int timeSignatureDenominator = 4;
    double ppqPosition = 0.0;
    bool isPlaying = false;
    double timeInSamples = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;

    // Optional output channel table (not owned); MidiKernel::process clears these channels.
    float** outputChannels = nullptr;
    float inverseHalfSampleRate = 1.0f / 22050.0f;
    float halfSampleRate = 22050.0f;
    // Parameter ramp length in samples; 0 until the processor prepares playback.
    std::atomic<uint64_t> rampLength{0};
    double sampleRate = 44100.0;
    int channelCount = 2;

    // Per by-index entry: its live floats (null for entries without) and its activity cell.
    // Editor controls keep these pointers; nothing writes them after allocation.
    std::vector<float*> liveValues;
    std::vector<uint8_t*> activityFlags;

    std::atomic<bool> listBound{false};
    std::atomic<bool> defaultsApplied{false};
    // Set by randomise and preset loads; the next process calls resetState once.
    std::atomic<bool> resetPending{false};

protected:
    // For the product constructor, after binding: pushes every default through setParameter
    // and lets every ramp stand at its value, unless that happened already.
    void applyDefaultValues();

    // Uniform in 0..1, from the same generator as randomise.
    float nextRandomUnit() { return random.nextUnit(); }

private:
    void setSteppedParameter(int parameterIndex, Parameter& parameter, float value);
    void setRampedParameter(Parameter& parameter, float value, uint64_t rampSamples);
    float randomProposal(const Parameter& parameter);
    void resolveLinks();

    std::unique_ptr<ParameterList> parameterList;
    std::vector<std::unique_ptr<float[]>> liveValueStorage;
    std::unique_ptr<uint8_t[]> activityCells;
    RandomSource random;
};
