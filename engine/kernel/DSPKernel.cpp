/*
 * Routes every parameter change to a value the engine can use. setParameter sends stepped
 * parameters to a fixed value and the parameterChanged hook, and everything else to a ramp in
 * engine units: scaled and clamped, a note number for pitch-ramped hertz, or an entry of the
 * parameter's list. Nothing takes effect until bindParameterList has supplied the list; it also
 * allocates the per-entry live value and activity pointers and resolves links through
 * mapParameterId. randomise proposes values from the kernel's generator, lets randomiseValue
 * adjust each one in host order, and raises resetPending, which the next process call consumes.
 */
#include "engine/kernel/DSPKernel.h"

#include "engine/kernel/PitchConversions.h"
#include "engine/parameters/ParameterUnits.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace
{
// Clamps in scaled units: a value of 5 with scale 10 and range 0..2 gives min(50, 20) = 20, then
// max(20, 0) = 20.
float clampScaled(const Parameter& parameter, float value)
{
    const float scale = parameter.scale;
    return std::max(std::min(value * scale, parameter.maximum * scale), parameter.minimum * scale);
}

// Hertz parameters without the linearHertz flag ramp in note numbers rather than hertz.
bool rampsInPitch(const Parameter& parameter)
{
    return parameter.unit == ParameterUnit::hertz && (parameter.flags & ParameterFlag::linearHertz) == 0;
}

// Exclusions are 64-bit, so the index is widened before comparing.
bool contains(const std::vector<int64_t>& indices, int index)
{
    return std::find(indices.begin(), indices.end(), static_cast<int64_t>(index)) != indices.end();
}
} // namespace

DSPKernel::DSPKernel()
{
    // The clock's tick count, truncated to 32 bits, gives each kernel its own sequence unless
    // seedRandom replaces it.
    random.seed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

DSPKernel::~DSPKernel() = default;

float DSPKernel::randomiseValue(const std::map<int, float>&, int, float proposed)
{
    return proposed;
}

std::string DSPKernel::mapParameterId(const std::string& id)
{
    return id;
}

void DSPKernel::prepare() {}

void DSPKernel::reset() {}

// The relaxed load is only a cheap early out; the exchange is what claims the request, so exactly
// one process call runs resetState for it.
void DSPKernel::process(uint64_t, uint64_t, int)
{
    // Take the request before resetting, so one raised meanwhile waits for the next sub-block.
    if (resetPending.load(std::memory_order_relaxed) && resetPending.exchange(false, std::memory_order_acq_rel))
        resetState();
}

void DSPKernel::handleMidiEvent(const uint8_t*, int64_t, int64_t) {}

int DSPKernel::getLatencySamples()
{
    return 0;
}

void DSPKernel::setParameter(int parameterIndex, float value, uint64_t rampSamples)
{
    // Before a list is bound, every request is dropped.
    Parameter* parameter = parameterList ? parameterList->parameterAt(parameterIndex) : nullptr;
    // A NaN would poison the ramp and reach the stepped hooks.
    if (parameter == nullptr || std::isnan(value))
        return;
    // A host ramp shorter than rampLength is stretched to it; before preparation rampLength is 0,
    // so a zero request applies at once.
    if (parameter->isStepped())
        setSteppedParameter(parameterIndex, *parameter, value);
    else
        setRampedParameter(*parameter, value, std::max(rampSamples, rampLength.load(std::memory_order_relaxed)));
}

void DSPKernel::setSteppedParameter(int parameterIndex, Parameter& parameter, float value)
{
    // The holder keeps the clamped, scaled value, while the hook gets whatever
    // valueForParameterChanged makes of the raw and held values.
    const float held = clampScaled(parameter, value);
    parameter.valueHolder.setFixedValue(held);
    parameterChanged(parameterIndex, parameter.valueForParameterChanged(value, held));
}

void DSPKernel::setRampedParameter(Parameter& parameter, float value, uint64_t rampSamples)
{
    float engineValue = 0.0f;
    if (parameter.isListSelector())
    {
        // selectedIndex keeps the unrounded value clamped to 0..maximum. The entry is the nearest
        // index capped at trunc(maximum): 1.4 with maximum 3 and four entries selects values[1].
        parameter.selectedIndex.store(std::max(std::min(value, parameter.maximum), 0.0f), std::memory_order_relaxed);
        const float position = std::min(std::max(std::round(value), 0.0f), std::trunc(parameter.maximum));
        // A range longer than its list: nothing sensible to select.
        if (!(position >= 0.0f && position < static_cast<float>(parameter.values.size())))
            return;
        engineValue = parameter.values[static_cast<std::size_t>(position)];
    }
    else if (rampsInPitch(parameter))
    {
        // The product converts the rendered notes back to hertz, so the glide is even in pitch.
        engineValue = std::max(std::min(hzToNote(value), hzToNote(parameter.maximum)), hzToNote(parameter.minimum));
    }
    else
    {
        engineValue = clampScaled(parameter, value);
    }
    // The ramp runs in engine units, so consumers read scaled values, notes or list entries, never
    // the raw request.
    parameter.valueHolder.setValue(engineValue, rampSamples);
}

void DSPKernel::bindParameterList(std::unique_ptr<ParameterList> list)
{
    // When the call has no effect, the list passed in is not taken and is destroyed with the
    // argument.
    if (listBound.load() || list == nullptr)
        return;
    parameterList = std::move(list);

    const auto& entries = parameterList->parameters();
    const std::size_t entryCount = entries.size();
    // Entries are indexed by position in the list; null entries and entries with no live values
    // keep a null pointer.
    liveValues.assign(entryCount, nullptr);
    activityFlags.assign(entryCount, nullptr);
    // The array form of make_unique value-initialises, so every activity cell starts at zero.
    activityCells = std::make_unique<uint8_t[]>(entryCount);
    for (std::size_t i = 0; i < entryCount; ++i)
    {
        activityFlags[i] = &activityCells[i];
        if (entries[i] != nullptr && entries[i]->liveValueCount > 0)
        {
            // Each live-value array is a separate allocation, so pointers handed out stay valid
            // when liveValueStorage grows.
            liveValueStorage.push_back(std::make_unique<float[]>(static_cast<std::size_t>(entries[i]->liveValueCount)));
            liveValues[i] = liveValueStorage.back().get();
        }
    }
    // listBound is stored only after links are resolved.
    resolveLinks();
    listBound.store(true);
}

// Each link takes the first parameter whose id equals the mapped id, by linear search; a link with
// no match keeps the parameter it had.
void DSPKernel::resolveLinks()
{
    const auto& ordered = parameterList->orderedParameters();
    for (Parameter* parameter : ordered)
    {
        if (!parameter->links)
            continue;
        for (ParameterLink& link : *parameter->links)
        {
            const std::string wanted = mapParameterId(link.id);
            const auto match = std::find_if(ordered.begin(), ordered.end(),
                                            [&](const Parameter* candidate) { return candidate->id == wanted; });
            if (match != ordered.end())
                link.parameter = *match;
        }
    }
}

void DSPKernel::applyDefaultValues()
{
    if (defaultsApplied.load() || parameterList == nullptr)
        return;
    for (Parameter* parameter : parameterList->orderedParameters())
    {
        // The defaults pass through the same path as host changes; standAtTarget then removes the
        // glide so playback starts at the defaults.
        setParameter(parameter->index, parameter->defaultValue, rampLength.load());
        if (ParameterRamp* ramp = parameter->valueHolder.ramp())
            ramp->standAtTarget();
    }
    defaultsApplied.store(true);
}

std::vector<std::pair<Parameter*, float>> DSPKernel::randomise()
{
    // The reset is requested even when there is no list to randomise.
    resetPending.store(true);
    std::vector<std::pair<Parameter*, float>> result;
    if (parameterList == nullptr)
        return result;

    const std::vector<int64_t> exclusions = parameterList->getRandomiseExclusions();
    // chosenSoFar lets randomiseValue see the values already chosen for earlier parameters in host
    // order.
    std::map<int, float> chosenSoFar;
    for (Parameter* parameter : parameterList->orderedParameters())
    {
        if (contains(exclusions, parameter->index))
            continue;
        const float value = randomiseValue(chosenSoFar, parameter->index, randomProposal(*parameter));
        chosenSoFar[parameter->index] = value;
        result.emplace_back(parameter, value);
    }
    return result;
}

float DSPKernel::randomProposal(const Parameter& parameter)
{
    // next() % 1000 above 500 covers 499 of the 1000 residues, so on comes up slightly less often
    // than off.
    if (parameter.unit == ParameterUnit::offOn)
        return random.next() % 1000 > 500 ? 1.0f : 0.0f;

    // A uniform unit value is mapped through the parameter's own curve when it has one, otherwise
    // linearly: a range of 20..80 with 0.25 gives 35.
    float value = random.nextUnit();
    if (parameter.normalisedToValue != nullptr)
        parameter.normalisedToValue(parameter.minimum, parameter.maximum, &value, 1);
    else
        value = parameter.minimum + (parameter.maximum - parameter.minimum) * value;

    if (parameter.unit == ParameterUnit::integer)
        value = std::round(value);
    return value;
}
