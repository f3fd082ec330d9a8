#include "ui/framework/design/ContainerKind.h"

#include "engine/parameters/Parameter.h"
#include "ui/framework/containers/BitFlagsGroupContainer.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/OnOffGroupContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SimpleButtonContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/containers/WaveformKnobContainer.h"
#include "ui/framework/pads/FilterContainer.h"
#include "ui/framework/pads/XYControlContainer.h"

#include <array>

namespace
{
using Made = std::unique_ptr<UIContainer>;
using Arguments = ContainerArguments;

Parameter* asParameter(ParameterBase* entry)
{
    return dynamic_cast<Parameter*>(entry);
}

ParameterUI* asParameterUI(ParameterBase* entry)
{
    return dynamic_cast<ParameterUI*>(entry);
}

// The main parameter followed by every extra, each as a Parameter.
std::vector<Parameter*> joinedParameters(const Arguments& a)
{
    std::vector<Parameter*> joined{asParameter(a.parameter)};
    for (auto* extra : a.extras)
        joined.push_back(asParameter(extra));
    return joined;
}

// The one list of container kinds. A new kind is one row here, appended at its number.
constexpr std::array kinds{
    ContainerKindEntry{0, "SliderContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<SliderContainer>(asParameter(a.parameter), std::move(a.title),
                                                                    std::move(a.options));
                       }},
    ContainerKindEntry{1, "DoubleSliderContainer", RequiredExtras::one, nullptr},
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
                           return std::make_unique<OnOffGroupContainer>(joinedParameters(a), std::move(a.title),
                                                                        std::move(a.options));
                       }},
    ContainerKindEntry{6, "BitFlagsGroupContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<BitFlagsGroupContainer>(asParameter(a.parameter),
                                                                           std::move(a.title), std::move(a.options));
                       }},
    ContainerKindEntry{7, "SimpleButtonContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<SimpleButtonContainer>(asParameter(a.parameter),
                                                                          std::move(a.title));
                       }},
    ContainerKindEntry{8, "XYControlContainer<XYControlView>", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           return std::make_unique<XYControlContainer<XYControlView>>(
                               asParameter(a.parameter), asParameter(a.extras.front()), std::move(a.title));
                       }},
    ContainerKindEntry{9, "TimeStopXYControlContainer", RequiredExtras::two, nullptr},
    ContainerKindEntry{10, "XYMidiContainer", RequiredExtras::one, nullptr},
    ContainerKindEntry{11, "FilterContainer", RequiredExtras::one,
                       [](Arguments& a) -> Made {
                           return std::make_unique<FilterContainer>(asParameter(a.parameter),
                                                                    asParameter(a.extras.front()), std::move(a.title));
                       }},
    ContainerKindEntry{12, "DoubleFilterContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{13, "RadioContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<RadioContainer>(asParameter(a.parameter), std::move(a.title),
                                                                   std::move(a.options));
                       }},
    ContainerKindEntry{14, "PeakMeterContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{15, "LEDContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{16, "DropdownListContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{17, "MultiOscilloscopeContainer", RequiredExtras::none,
                       [](Arguments& a) -> Made {
                           return std::make_unique<MultiOscilloscopeContainer>(asParameterUI(a.parameter),
                                                                               std::move(a.title));
                       }},
    ContainerKindEntry{18, "GranulizerViewContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{19, "StepSequencerContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{20, "CurveSequencerContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{21, "WaveshaperViewContainer", RequiredExtras::noneOrTwo, nullptr},
    ContainerKindEntry{22, "PhaserViewContainer", RequiredExtras::one, nullptr},
    ContainerKindEntry{23, "MutableContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{24, "ADSRContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{25, "FireflyViewContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{26, "WavetableViewContainer", RequiredExtras::one, nullptr},
    ContainerKindEntry{27, "TableWaveshaperViewContainer", RequiredExtras::two, nullptr},
    ContainerKindEntry{28, "SimpleCurveContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{29, "CompressorViewContainer", RequiredExtras::two, nullptr},
    ContainerKindEntry{30, "MultibandCompressorContainer", RequiredExtras::none, nullptr},
    ContainerKindEntry{31, "DoubleCompressorViewContainer", RequiredExtras::two, nullptr},
    ContainerKindEntry{32, "SampleViewContainer", RequiredExtras::none, nullptr},
};

constexpr bool eachEntryIsAtItsNumber()
{
    for (std::size_t i = 0; i < kinds.size(); ++i)
        if (kinds[i].kind != static_cast<int>(i))
            return false;
    return true;
}
static_assert(eachEntryIsAtItsNumber(), "a container kind's entry must sit at its number");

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
    case RequiredExtras::none:
        break;
    }
    return "no extra parameter";
}
} // namespace

bool ContainerKindEntry::acceptsExtras(std::size_t extraCount) const noexcept
{
    switch (requiredExtras)
    {
    case RequiredExtras::one:
        return extraCount >= 1;
    case RequiredExtras::two:
        return extraCount >= 2;
    case RequiredExtras::noneOrTwo:
        return extraCount == 0 || extraCount >= 2;
    case RequiredExtras::none:
        break;
    }
    return true;
}

std::span<const ContainerKindEntry> ContainerKind::table() noexcept
{
    return kinds;
}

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
    return entry == nullptr || entry->acceptsExtras(extraCount);
}

std::string ContainerKind::whyNothingIsBuilt(int kind, std::size_t extraCount)
{
    const auto* entry = find(kind);
    if (entry == nullptr)
        return "there is no such kind";
    if (entry->make == nullptr)
        return std::string(entry->className) + " is still to come";
    if (!entry->acceptsExtras(extraCount))
        return std::string(entry->className) + " needs " + describe(entry->requiredExtras) + ", the description gives " +
               std::to_string(extraCount);
    return {};
}
