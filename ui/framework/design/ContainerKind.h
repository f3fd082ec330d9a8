#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

class ParameterBase;
class UIContainer;

// Names for the container kinds that designs and tests refer to. The numbers are fixed: stored
// designs rely on them. A kind itself is one entry of the table in ContainerKinds.cpp; a name
// here is only a convenience.
namespace ContainerKind
{
inline constexpr int slider = 0;
inline constexpr int doubleSlider = 1;
inline constexpr int knob = 2;
inline constexpr int waveformKnob = 3;
inline constexpr int onOff = 4;
inline constexpr int onOffGroup = 5;
inline constexpr int xyPad = 8;
inline constexpr int timeStopPad = 9;
inline constexpr int midiPad = 10;
inline constexpr int filterPad = 11;
inline constexpr int doubleFilter = 12;
inline constexpr int radio = 13;
inline constexpr int peakMeter = 14;
inline constexpr int led = 15;
inline constexpr int dropdownList = 16;
inline constexpr int multiOscilloscope = 17;
inline constexpr int granulizer = 18;
inline constexpr int stepSequencer = 19;
inline constexpr int curveSequencer = 20;
inline constexpr int waveshaper = 21;
inline constexpr int envelope = 24;
inline constexpr int firefly = 25;
inline constexpr int wavetable = 26;
inline constexpr int tableWaveshaper = 27;
inline constexpr int simpleCurve = 28;
inline constexpr int compressor = 29;
inline constexpr int multibandCompressor = 30;
inline constexpr int doubleCompressor = 31;
inline constexpr int sampleView = 32;
} // namespace ContainerKind

// What one control description hands to its kind's factory.
struct ContainerArguments
{
    ParameterBase* parameter = nullptr;
    std::string title;
    std::vector<ParameterBase*> extras;
    std::vector<std::string> options;
    std::vector<float> values;
};

// The extra parameters a kind's container must bind (the Y axis of a pad and similar).
enum class RequiredExtras
{
    none,
    one,
    two,
    // Either none or both of two.
    noneOrTwo,
    // At least three (the envelope's four columns).
    three,
    // At least fifteen (the curve sequencer's sixteen steps).
    fifteen,
    // At least six (two for each of the multiband compressor's three bands).
    six,
    // At least eight (the sample display's direction, gain, markers and region).
    eight,
};

// One container kind: the class it builds, the extras it needs and the factory that makes it.
struct ContainerKindEntry
{
    int kind;
    const char* className;
    RequiredExtras requiredExtras;
    // Null while the kind's class is still to come.
    std::unique_ptr<UIContainer> (*make)(ContainerArguments& arguments);
    // For a kind that needs parameters of certain units, not only a number of extras: why the
    // arguments give no container, empty when they give one. Null for the other kinds.
    std::string (*refusal)(const ContainerArguments& arguments) = nullptr;

    bool acceptsExtras(std::size_t extraCount) const noexcept;
};

namespace ContainerKind
{
// Every kind; entry i describes kind i.
std::span<const ContainerKindEntry> table() noexcept;
// Null for a number that is no kind.
const ContainerKindEntry* find(int kind) noexcept;
// Whether a description of the kind with this many extra parameters names every extra the
// kind's container must bind; true for a number that is no kind.
bool hasRequiredExtras(int kind, std::size_t extraCount) noexcept;
// Why a description of the kind with this many extras gives no container; empty when it
// gives one.
std::string whyNothingIsBuilt(int kind, std::size_t extraCount);
// The same, also asking a kind that checks the parameters themselves.
std::string whyNothingIsBuilt(int kind, const ContainerArguments& arguments);
} // namespace ContainerKind
