/*
 * Holds the one table of container kinds, indexed by kind number. Each row pairs a class name and
 * a rule on the number of extra parameters with a factory that casts the description's entries to
 * the types its container takes. A compile-time check keeps every row at its own index, so find is
 * a bounds test and an array access. acceptsExtras, hasRequiredExtras and whyNothingIsBuilt all
 * read the same rows, so the builder's refusals and the reasons reported for them agree. Factories
 * index extras without checking and rely on acceptsExtras having passed first, as the builder does
 * before calling them.
 */
#include "ui/framework/design/ContainerKind.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/ADSRContainer.h"
#include "ui/framework/containers/BitFlagsGroupContainer.h"
#include "ui/framework/containers/CompressorViewContainer.h"
#include "ui/framework/containers/DoubleCompressorViewContainer.h"
#include "ui/framework/containers/CurveSequencerContainer.h"
#include "ui/framework/containers/DoubleFilterContainer.h"
#include "ui/framework/containers/DoubleSliderContainer.h"
#include "ui/framework/containers/DropdownListContainer.h"
#include "ui/framework/containers/FireflyViewContainer.h"
#include "ui/framework/containers/GranulizerViewContainer.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/LEDContainer.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/MultibandCompressorContainer.h"
#include "ui/framework/containers/MutableContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/OnOffGroupContainer.h"
#include "ui/framework/containers/PeakMeterContainer.h"
#include "ui/framework/containers/PhaserViewContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SampleViewContainer.h"
#include "ui/framework/containers/SimpleButtonContainer.h"
#include "ui/framework/containers/SimpleCurveContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/containers/StepSequencerContainer.h"
#include "ui/framework/containers/TableWaveshaperViewContainer.h"
#include "ui/framework/containers/WaveformKnobContainer.h"
#include "ui/framework/containers/WaveshaperViewContainer.h"
#include "ui/framework/containers/WavetableViewContainer.h"
#include "ui/framework/pads/FilterContainer.h"
#include "ui/framework/pads/TimeStopXYControlContainer.h"
#include "ui/framework/pads/XYControlContainer.h"
#include "ui/framework/pads/XYMidiContainer.h"

#include <array>

namespace
{
using Made = std::unique_ptr<UIContainer>;
using Arguments = ContainerArguments;

Parameter* asParameter(ParameterBase* entry)
{
    // An entry that is not a Parameter, or a null entry, becomes null, and the container receives
    // that null.
    return dynamic_cast<Parameter*>(entry);
}

ParameterUI* asParameterUI(ParameterBase* entry)
{
    // Used for the kinds whose main entry, or an optional extra, is read as a ParameterUI rather
    // than a Parameter.
    return dynamic_cast<ParameterUI*>(entry);
}

// The main parameter followed by every extra, each as a Parameter.
std::vector<Parameter*> joinedParameters(const Arguments& a)
{
    // The main parameter comes first even when it is null, so position 0 always belongs to it. A
    // description with three extras gives four entries.
    std::vector<Parameter*> joined{asParameter(a.parameter)};
    for (auto* extra : a.extras)
        joined.push_back(asParameter(extra));
    return joined;
}

// Every extra, each as a Parameter.
std::vector<Parameter*> extrasAsParameters(const Arguments& a)
{
    std::vector<Parameter*> extras;
    for (auto* extra : a.extras)
        extras.push_back(asParameter(extra));
    return extras;
}

// The double filter's two filters, sorted by unit out of the main parameter and every extra.
DoubleFilterParameters sortedFilters(const Arguments& a)
{
    // The entries stay uncast ParameterBase pointers, as sortByUnit takes them. The factory and
    // the refusal both call this, so a double filter that gets built is sorted twice.
    std::vector<ParameterBase*> entries{a.parameter};
    entries.insert(entries.end(), a.extras.begin(), a.extras.end());
    return DoubleFilterParameters::sortByUnit(entries);
}

// The one list of container kinds. A new kind is one row here, appended at its number.
constexpr std::array kinds{
    ContainerKindEntry{0, "SliderContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // The options pass through to the slider; any extras are ignored.
                           return std::make_unique<SliderContainer>(asParameter(a.parameter), std::move(a.title),
                                                                    std::move(a.options));
                       }},
    ContainerKindEntry{1, "DoubleSliderContainer", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           // front() reads the one extra the row requires; further extras are
                           // ignored, and values are copied rather than moved.
                           return std::make_unique<DoubleSliderContainer>(
                               asParameter(a.parameter), asParameter(a.extras.front()), std::move(a.title), a.values);
                       }},
    ContainerKindEntry{2, "KnobContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           auto knob = std::make_unique<KnobContainer>(asParameter(a.parameter), std::move(a.title),
                                                                       std::move(a.options));
                           // An optional editor-only entry lights the knob's indicator.
                           if (!a.extras.empty())
                               knob->indicatorParameter = asParameterUI(a.extras.front());
                           return knob;
                       }},
    ContainerKindEntry{3, "WaveformKnobContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // No extras are read; the first option names the waveform picture
                           // inside the container.
                           return std::make_unique<WaveformKnobContainer>(asParameter(a.parameter),
                                                                          std::move(a.title), std::move(a.options));
                       }},
    ContainerKindEntry{4, "OnOffContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<OnOffContainer>(asParameter(a.parameter), std::move(a.title),
                                                                   std::move(a.options));
                       }},
    ContainerKindEntry{5, "OnOffGroupContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // The group gets the main parameter and each extra as one list, so a
                           // description with two extras gives a group of three.
                           return std::make_unique<OnOffGroupContainer>(joinedParameters(a), std::move(a.title),
                                                                        std::move(a.options));
                       }},
    ContainerKindEntry{6, "BitFlagsGroupContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // Only the main parameter is bound; the options go to the container.
                           return std::make_unique<BitFlagsGroupContainer>(asParameter(a.parameter),
                                                                           std::move(a.title), std::move(a.options));
                       }},
    ContainerKindEntry{7, "SimpleButtonContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // Takes neither options nor extras.
                           return std::make_unique<SimpleButtonContainer>(asParameter(a.parameter),
                                                                          std::move(a.title));
                       }},
    ContainerKindEntry{8, "XYControlContainer<XYControlView>", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           // Binds the main parameter and the first extra; the template argument
                           // picks the pad's view.
                           return std::make_unique<XYControlContainer<XYControlView>>(
                               asParameter(a.parameter), asParameter(a.extras.front()), std::move(a.title));
                       }},
    ContainerKindEntry{9, "TimeStopXYControlContainer", RequiredExtras::two,
                       [](Arguments& a) -> Made {
                           // Reads extras 0 and 1, both covered by the row's two-extra rule; any
                           // further extras are ignored.
                           return std::make_unique<TimeStopXYControlContainer>(
                               asParameter(a.parameter), asParameter(a.extras[0]), asParameter(a.extras[1]),
                               std::move(a.title));
                       }},
    ContainerKindEntry{10, "XYMidiContainer", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           // The hold switch only with a second extra.
                           return std::make_unique<XYMidiContainer>(
                               asParameter(a.parameter), asParameter(a.extras[0]),
                               a.extras.size() >= 2 ? asParameter(a.extras[1]) : nullptr, std::move(a.title));
                       }},
    ContainerKindEntry{11, "FilterContainer", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           // One extra, read through front().
                           return std::make_unique<FilterContainer>(asParameter(a.parameter),
                                                                    asParameter(a.extras.front()), std::move(a.title));
                       }},
    ContainerKindEntry{12, "DoubleFilterContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // The filters are found by unit among all the entries, so their order
                           // in the description does not matter. The row asks for no extras by
                           // count and leaves that check to the refusal, which reports what
                           // whatIsMissing names.
                           return std::make_unique<DoubleFilterContainer>(sortedFilters(a), std::move(a.title));
                       },
                       [](const Arguments& a) { return sortedFilters(a).whatIsMissing(); }},
    ContainerKindEntry{13, "RadioContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // Binds the main parameter and passes the options on as the radio's
                           // choices.
                           return std::make_unique<RadioContainer>(asParameter(a.parameter), std::move(a.title),
                                                                   std::move(a.options));
                       }},
    ContainerKindEntry{14, "PeakMeterContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // The meter, LED, oscilloscope, granulizer and firefly kinds read their
                           // main entry as a ParameterUI, and none of them reads extras.
                           return std::make_unique<PeakMeterContainer>(asParameterUI(a.parameter), std::move(a.title));
                       }},
    ContainerKindEntry{15, "LEDContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<LEDContainer>(asParameterUI(a.parameter), std::move(a.title));
                       }},
    ContainerKindEntry{16, "DropdownListContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // The only factory that passes the main entry uncast, so any
                           // ParameterBase works here. It also takes both the options and the
                           // values.
                           return std::make_unique<DropdownListContainer>(a.parameter, std::move(a.title),
                                                                          std::move(a.options), std::move(a.values));
                       }},
    ContainerKindEntry{17, "MultiOscilloscopeContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<MultiOscilloscopeContainer>(asParameterUI(a.parameter),
                                                                               std::move(a.title));
                       }},
    ContainerKindEntry{18, "GranulizerViewContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<GranulizerViewContainer>(asParameterUI(a.parameter),
                                                                            std::move(a.title));
                       }},
    ContainerKindEntry{19, "StepSequencerContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // Any number of extras, zero included, goes on as the sequencer's list.
                           return std::make_unique<StepSequencerContainer>(asParameter(a.parameter),
                                                                           extrasAsParameters(a), std::move(a.title));
                       }},
    ContainerKindEntry{20, "CurveSequencerContainer", RequiredExtras::fifteen,
                       [](Arguments& a) -> Made {
                           // At least fifteen extras are required, and all of them are passed on,
                           // not just the first fifteen.
                           return std::make_unique<CurveSequencerContainer>(asParameter(a.parameter),
                                                                            extrasAsParameters(a), std::move(a.title));
                       }},
    ContainerKindEntry{21, "WaveshaperViewContainer", RequiredExtras::noneOrTwo,
                       [](Arguments& a) -> Made {
                           // The drag parameters come as a pair or not at all.
                           const bool dragged = a.extras.size() >= 2;
                           // A single extra is refused by the noneOrTwo rule before this runs, so
                           // only zero extras or two and more reach the dragged test above.
                           return std::make_unique<WaveshaperViewContainer>(
                               asParameter(a.parameter), std::move(a.title),
                               dragged ? asParameter(a.extras[0]) : nullptr,
                               dragged ? asParameter(a.extras[1]) : nullptr);
                       }},
    ContainerKindEntry{22, "PhaserViewContainer", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           // The first extra is bound next to the main parameter; further extras
                           // are ignored.
                           return std::make_unique<PhaserViewContainer>(asParameter(a.parameter),
                                                                        asParameter(a.extras[0]), std::move(a.title));
                       }},
    ContainerKindEntry{23, "MutableContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // Gets the same joined list as the on/off group: the main parameter
                           // first, then every extra.
                           return std::make_unique<MutableContainer>(joinedParameters(a), std::move(a.title));
                       }},
    ContainerKindEntry{24, "ADSRContainer", RequiredExtras::three,
                       [](Arguments& a) -> Made {
                           // The main parameter goes separately, and every extra, at least three,
                           // goes on as one list.
                           return std::make_unique<ADSRContainer>(asParameter(a.parameter),
                                                                  extrasAsParameters(a), std::move(a.title));
                       }},
    ContainerKindEntry{25, "FireflyViewContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<FireflyViewContainer>(asParameterUI(a.parameter),
                                                                         std::move(a.title));
                       }},
    ContainerKindEntry{26, "WavetableViewContainer", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           // The first extra becomes the parameter of the horizontal second
                           // slider.
                           return std::make_unique<WavetableViewContainer>(
                               asParameter(a.parameter), asParameter(a.extras[0]), std::move(a.title));
                       }},
    ContainerKindEntry{27, "TableWaveshaperViewContainer", RequiredExtras::two,
                       [](Arguments& a) -> Made {
                           // Extras 0 and 1 become the second slider's parameter and the symmetry
                           // switch, in that order.
                           return std::make_unique<TableWaveshaperViewContainer>(
                               asParameter(a.parameter), asParameter(a.extras[0]), asParameter(a.extras[1]),
                               std::move(a.title));
                       }},
    ContainerKindEntry{28, "SimpleCurveContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           // An optional live marker, then an optional bipolar switch; further extras are unused.
                           auto* marker = !a.extras.empty() ? asParameterUI(a.extras[0]) : nullptr;
                           // Cast differently from the marker: the marker is read as a
                           // ParameterUI, the switch as a Parameter.
                           auto* bipolarSwitch = a.extras.size() > 1 ? asParameter(a.extras[1]) : nullptr;
                           return std::make_unique<SimpleCurveContainer>(asParameter(a.parameter), std::move(a.title),
                                                                         marker, bipolarSwitch);
                       }},
    ContainerKindEntry{29, "CompressorViewContainer", RequiredExtras::two,
                       [](Arguments& a) -> Made {
                           // The main entry is read as a ParameterUI and the two extras as
                           // Parameters; the double compressor below follows the same pattern.
                           return std::make_unique<CompressorViewContainer>(
                               asParameterUI(a.parameter), asParameter(a.extras[0]), asParameter(a.extras[1]),
                               std::move(a.title));
                       }},
    ContainerKindEntry{30, "MultibandCompressorContainer", RequiredExtras::six,
                       [](Arguments& a) -> Made {
                           // Every extra, six or more, goes on as one list.
                           return std::make_unique<MultibandCompressorContainer>(
                               asParameterUI(a.parameter), extrasAsParameters(a), std::move(a.title));
                       }},
    ContainerKindEntry{31, "DoubleCompressorViewContainer", RequiredExtras::two,
                       [](Arguments& a) -> Made {
                           return std::make_unique<DoubleCompressorViewContainer>(
                               asParameterUI(a.parameter), asParameter(a.extras[0]), asParameter(a.extras[1]),
                               std::move(a.title));
                       }},
    ContainerKindEntry{32, "SampleViewContainer", RequiredExtras::eight,
                       [](Arguments& a) -> Made {
                           // Every extra, eight or more, goes on as one list.
                           return std::make_unique<SampleViewContainer>(asParameterUI(a.parameter),
                                                                        extrasAsParameters(a), std::move(a.title));
                       }},
};

// Runs over the whole table at compile time. A row out of place, such as kind 22 at index 21,
// makes the static_assert below fail the build.
constexpr bool eachEntryIsAtItsNumber()
{
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].kind != static_cast<int>(i))
            return false;
    return true;
}
static_assert(eachEntryIsAtItsNumber(), "a container kind's entry must sit at its number");

// Wording for whyNothingIsBuilt's message. none, and any value outside the enumerators, reaches
// the final return.
const char* describe(RequiredExtras required)
{
    switch (required)
    {
    case RequiredExtras::one:
        return "one extra parameter";
    case RequiredExtras::two:
        return "two extra parameters";
    case RequiredExtras::noneOrTwo:
        return "no extra parameter or two";
    case RequiredExtras::three:
        return "three extra parameters";
    case RequiredExtras::fifteen:
        return "fifteen extra parameters";
    case RequiredExtras::six:
        return "six extra parameters";
    case RequiredExtras::eight:
        return "eight extra parameters";
    case RequiredExtras::none:
        break;
    }
    return "no extra parameter";
}
} // namespace

bool ContainerKindEntry::acceptsExtras(std::size_t extraCount) const noexcept
{
    // Each requirement is a minimum except noneOrTwo, which rejects exactly one: counts 0, 2 and 3
    // pass, and 1 fails.
    switch (requiredExtras)
    {
    case RequiredExtras::one:
        return extraCount >= 1;
    case RequiredExtras::two:
        return extraCount >= 2;
    case RequiredExtras::noneOrTwo:
        return extraCount == 0 || extraCount >= 2;
    case RequiredExtras::three:
        return extraCount >= 3;
    case RequiredExtras::fifteen:
        return extraCount >= 15;
    case RequiredExtras::six:
        return extraCount >= 6;
    case RequiredExtras::eight:
        return extraCount >= 8;
    case RequiredExtras::none:
        break;
    }
    // none, and any unlisted value, accepts every count.
    return true;
}

// The array has static storage, so the returned span stays valid for the whole program.
std::span<const ContainerKindEntry> ContainerKind::table() noexcept
{
    return kinds;
}

// For example, -1 becomes a huge unsigned value and fails the same test as 33; any number from 0
// to 32 returns its row.
const ContainerKindEntry* ContainerKind::find(int kind) noexcept
{
    // Compared unsigned, so that negative numbers are no kind either.
    return static_cast<std::size_t>(static_cast<unsigned>(kind)) < kinds.size()
               ? &kinds[static_cast<std::size_t>(kind)]
               : nullptr;
}

bool ContainerKind::hasRequiredExtras(int kind, std::size_t extraCount) noexcept
{
    const auto* entry = find(kind);
    // An unknown kind counts as having its extras, which leaves the "no such kind" answer to
    // whyNothingIsBuilt.
    return entry == nullptr || entry->acceptsExtras(extraCount);
}

std::string ContainerKind::whyNothingIsBuilt(int kind, std::size_t extraCount)
{
    const auto* entry = find(kind);
    // Checks run in the order kind, factory, extras, so a kind without a factory is reported as
    // still to come whatever its extras.
    if (entry == nullptr)
        return "there is no such kind";
    if (entry->make == nullptr)
        return std::string(entry->className) + " is still to come";
    // Kind 9 with one extra gives "TimeStopXYControlContainer needs two extra parameters, the
    // description gives 1".
    if (!entry->acceptsExtras(extraCount))
        return std::string(entry->className) + " needs " + describe(entry->requiredExtras) + ", the description gives " +
               std::to_string(extraCount);
    return {};
}

std::string ContainerKind::whyNothingIsBuilt(int kind, const ContainerArguments& arguments)
{
    // The count checks come first, so the refusal runs only for a known kind with a factory and
    // enough extras, and entry is never null below.
    if (auto why = whyNothingIsBuilt(kind, arguments.extras.size()); !why.empty())
        return why;
    const auto* entry = find(kind);
    if (entry->refusal == nullptr)
        return {};
    // The refusal's reason is prefixed with the class name, for example "DoubleFilterContainer: "
    // followed by whatever whatIsMissing returned.
    if (auto why = entry->refusal(arguments); !why.empty())
        return std::string(entry->className) + ": " + why;
    return {};
}
