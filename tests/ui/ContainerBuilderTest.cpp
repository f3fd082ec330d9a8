/*
 * Tests how ContainerBuilder turns a kind number, a main parameter, extra parameters and options
 * into a UIContainer, checked against the ContainerKind table. A hand-written list of classes,
 * compared by typeid and by demangled name, fixes the class each kind must build. Further tests
 * cover unknown kinds, kinds that lack extras and refuse with a reason, parameters of the wrong
 * type arriving as null, and how knobs, groups, radios, pads, the double filter and the sample
 * view place their parameters. Most tests build from the chorus processor's parameters by index;
 * the double filter test uses its own gallery list.
 */
#include "UITestSupport.h"
#include "gallery/GalleryProcessor.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/ADSRContainer.h"
#include "ui/framework/containers/BitFlagsGroupContainer.h"
#include "ui/framework/containers/CompressorViewContainer.h"
#include "ui/framework/containers/CurveSequencerContainer.h"
#include "ui/framework/containers/DoubleCompressorViewContainer.h"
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
#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/design/DesignContainers.h"
#include "ui/framework/pads/FilterContainer.h"
#include "ui/framework/pads/TimeStopXYControlContainer.h"
#include "ui/framework/pads/XYControlContainer.h"
#include "ui/framework/pads/XYMidiContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;
namespace kind = ContainerKind;

template <typename Container>
bool isExactly(const UIContainer* container)
{
    // typeid of a dereferenced polymorphic object gives its dynamic type, and equality rejects
    // subclasses, which dynamic_cast would accept; the null test comes first because typeid of a
    // null polymorphic dereference throws std::bad_typeid.
    return container != nullptr && typeid(*container) == typeid(Container);
}

// A class's name as the compiler spells it in source.
std::string nameOfClass(std::type_index type)
{
    int status = 0;
    // __cxa_demangle allocates with malloc, so the unique_ptr frees with std::free; a nonzero
    // status falls back to the mangled name, and the std::string is made before the buffer is
    // freed.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : type.name();
}

// The class name of the object, as the table of kinds spells it.
std::string classNameOf(const UIContainer& container)
{
    // typeid on the reference gives the most derived class, not UIContainer.
    return nameOfClass(typeid(container));
}

// The class each kind must build, kind by kind: written out here, apart from the kinds table.
const std::vector<std::type_index> classOfKind{
    typeid(SliderContainer),
    typeid(DoubleSliderContainer),
    typeid(KnobContainer),
    typeid(WaveformKnobContainer),
    typeid(OnOffContainer),
    typeid(OnOffGroupContainer),
    typeid(BitFlagsGroupContainer),
    typeid(SimpleButtonContainer),
    typeid(XYControlContainer<XYControlView>),
    typeid(TimeStopXYControlContainer),
    typeid(XYMidiContainer),
    typeid(FilterContainer),
    typeid(DoubleFilterContainer),
    typeid(RadioContainer),
    typeid(PeakMeterContainer),
    typeid(LEDContainer),
    typeid(DropdownListContainer),
    typeid(MultiOscilloscopeContainer),
    typeid(GranulizerViewContainer),
    typeid(StepSequencerContainer),
    typeid(CurveSequencerContainer),
    typeid(WaveshaperViewContainer),
    typeid(PhaserViewContainer),
    typeid(MutableContainer),
    typeid(ADSRContainer),
    typeid(FireflyViewContainer),
    typeid(WavetableViewContainer),
    typeid(TableWaveshaperViewContainer),
    typeid(SimpleCurveContainer),
    typeid(CompressorViewContainer),
    typeid(MultibandCompressorContainer),
    typeid(DoubleCompressorViewContainer),
    typeid(SampleViewContainer),
};

// Two extras, repeated until there are as many as the kind must bind.
std::vector<int> enoughExtrasFor(const ContainerKindEntry& kindEntry)
{
    // Alternates the two extras: with two, extras[2 % 2] adds feedback, then extras[3 % 2] adds
    // stereoWidth, so a kind needing six gets each three times.
    std::vector<int> extras{cp::feedback, cp::stereoWidth};
    while (!kindEntry.acceptsExtras(extras.size()))
        extras.push_back(extras[extras.size() % 2]);
    return extras;
}

class ContainerBuilderTest : public testing::Test
{
protected:
    ParameterBase* entry(int index) { return entryAt(processor, index); }

    std::unique_ptr<UIContainer> build(int containerKind, int mainIndex, std::vector<int> extraIndices,
                                       std::vector<std::string> options = {})
    {
        std::vector<ParameterBase*> extras;
        for (const int index : extraIndices)
            extras.push_back(entry(index));
        // Extras go in the order given; options are moved in and the last argument is left empty.
        return builder.build(entry(mainIndex), "Title", containerKind, extras, std::move(options), {});
    }

    ChorusProcessor processor;
    ContainerBuilder builder;
};

// Each kind builds the class its entry names, or nothing while that class is still to come; its
// main parameter is either a host parameter or an editor-only entry, and only that one reaches
// the container. Two extras, or as many as the kind must bind. A kind that sorts its
// parameters by unit may refuse these and then says why (its own tests below build it).
TEST_F(ContainerBuilderTest, EveryKindBuildsTheClassItsEntryNames)
{
    const auto table = ContainerKind::table();
    // Thirty-three kinds numbered from 0, with classOfKind holding each kind's class at the same
    // position, so a kind is also its index there.
    ASSERT_EQ(table.size(), 33u);
    ASSERT_EQ(classOfKind.size(), table.size());
    for (const auto& kindEntry : table)
    {
        // at() throws on a kind past the list instead of reading beyond it.
        const auto& expectedClass = classOfKind.at(static_cast<std::size_t>(kindEntry.kind));
        // className must equal the demangled name, so a template class is spelled with its
        // arguments, as in XYControlContainer<XYControlView>.
        EXPECT_EQ(kindEntry.className, nameOfClass(expectedClass)) << "kind " << kindEntry.kind;
        std::vector<const UIContainer*> carryingTheirParameter;
        // Both containers built for a kind stay alive here, so the raw pointers in
        // carryingTheirParameter stay valid.
        std::vector<std::unique_ptr<UIContainer>> built;
        bool refused = false;
        // One build with a host parameter and one with an editor-only entry.
        for (const int mainIndex : {cp::delayTime, cp::oscilloscope})
        {
            auto& container = built.emplace_back(
                build(kindEntry.kind, mainIndex, enoughExtrasFor(kindEntry), {"A", "B"}));
            // A kind with no make function must build nothing for either main parameter.
            if (kindEntry.make == nullptr)
            {
                EXPECT_EQ(container, nullptr) << "kind " << kindEntry.kind << " has no class yet";
                continue;
            }
            if (container == nullptr && kindEntry.refusal != nullptr)
            {
                // The reason is asked for with just the two base extras; a refusing kind must give
                // a non-empty one.
                const ContainerArguments arguments{
                    entry(mainIndex), "Title", {entry(cp::feedback), entry(cp::stereoWidth)}, {}, {}};
                EXPECT_FALSE(ContainerKind::whyNothingIsBuilt(kindEntry.kind, arguments).empty())
                    << "kind " << kindEntry.kind;
                refused = true;
                continue;
            }
            ASSERT_NE(container, nullptr) << "kind " << kindEntry.kind;
            EXPECT_EQ(classNameOf(*container), kindEntry.className) << "kind " << kindEntry.kind;
            const UIContainer& made = *container;
            EXPECT_EQ(std::type_index(typeid(made)), expectedClass)
                << "kind " << kindEntry.kind << " built " << classNameOf(made);
            // The builder upper-cases the title: "Title" becomes "TITLE".
            EXPECT_EQ(container->title, "TITLE") << "kind " << kindEntry.kind;
            // A main parameter of the wrong type reaches the container as null, so only the
            // matching build counts here.
            if (container->parameter != nullptr)
            {
                EXPECT_EQ(container->parameter, entry(mainIndex)) << "kind " << kindEntry.kind;
                carryingTheirParameter.push_back(container.get());
            }
        }
        // A refused kind may have skipped a build, so the count of exactly one is checked only for
        // kinds that built both.
        if (kindEntry.make != nullptr && !refused)
        {
            EXPECT_EQ(carryingTheirParameter.size(), 1u) << "kind " << kindEntry.kind;
        }
    }
}

// The named kinds designs use keep their numbers: stored designs rely on them.
TEST(ContainerKindTest, NamedKindsKeepTheirNumbers)
{
    EXPECT_EQ(ContainerKind::find(kind::slider)->className, std::string("SliderContainer"));
    EXPECT_EQ(ContainerKind::find(kind::knob)->className, std::string("KnobContainer"));
    EXPECT_EQ(ContainerKind::find(kind::onOff)->className, std::string("OnOffContainer"));
    EXPECT_EQ(ContainerKind::find(kind::filterPad)->className, std::string("FilterContainer"));
    EXPECT_EQ(ContainerKind::find(kind::radio)->className, std::string("RadioContainer"));
    EXPECT_EQ(ContainerKind::find(kind::multiOscilloscope)->className, std::string("MultiOscilloscopeContainer"));
    EXPECT_EQ(ContainerKind::find(kind::compressor)->className, std::string("CompressorViewContainer"));
}

TEST_F(ContainerBuilderTest, KindsOutsideTheTableBuildNothing)
{
    const auto count = static_cast<int>(ContainerKind::table().size());
    // count is one past the last kind; negative and far values must fail the same way.
    for (const int outside : {-1, count, 1000, -1000})
    {
        EXPECT_EQ(ContainerKind::find(outside), nullptr) << "kind " << outside;
        // An unknown kind gives null from build rather than an exception.
        EXPECT_EQ(build(outside, cp::delayTime, {}), nullptr) << "kind " << outside;
    }
}

// A design that forgets the extra a pad must bind gets no control instead of an exception inside
// the host.
TEST_F(ContainerBuilderTest, KindsWithoutTheirRequiredExtrasBuildNothing)
{
    // Each of these needs at least one extra, so none gives no container.
    for (const int padKind : {kind::xyPad, kind::filterPad, kind::doubleSlider, kind::midiPad})
        EXPECT_EQ(build(padKind, cp::inputFilterFrequency, {}), nullptr) << "kind " << padKind;
    // These kinds need two extras; one is not enough.
    for (const int twoExtrasKind : {kind::timeStopPad, kind::tableWaveshaper, kind::compressor})
        EXPECT_EQ(build(twoExtrasKind, cp::inputFilterFrequency, {cp::inputFilterResonance}), nullptr)
            << "kind " << twoExtrasKind;
    // The waveshaper takes no extra or two, so one is refused while none is accepted.
    EXPECT_FALSE(ContainerKind::hasRequiredExtras(kind::waveshaper, 1));
    EXPECT_TRUE(ContainerKind::hasRequiredExtras(kind::waveshaper, 0));
    EXPECT_TRUE(ContainerKind::hasRequiredExtras(kind::knob, 0));
}

// A description with too few extras for a dynamics, shaper or table kind gives no control and
// says why, on the editor's own path; nothing reads past the extras it was given.
TEST_F(ContainerBuilderTest, DynamicsAndTableKindsRefuseTooFewExtras)
{
    struct Case
    {
        int kind;
        std::size_t tooFew;
        std::size_t enough;
        const char* needs;
    };
    const Case cases[] = {
        {kind::compressor, 1, 2, "two extra parameters"},
        {kind::doubleCompressor, 1, 2, "two extra parameters"},
        {kind::multibandCompressor, 5, 6, "six extra parameters"},
        {kind::wavetable, 0, 1, "one extra parameter"},
        {kind::tableWaveshaper, 1, 2, "two extra parameters"},
        {kind::waveshaper, 1, 2, "no extra parameter or two"},
    };
    // Each case takes the first tooFew or enough indices of this pool; six covers the largest
    // need, the multiband compressor.
    const std::vector<int> pool{cp::feedback, cp::stereoWidth, cp::delayTime,
                                cp::dryWet,   cp::inputGain,   cp::modulationRate};
    const auto& parameters = processor.kernel->getParameterList()->parameters();
    for (const auto& c : cases)
    {
        for (const auto count : {c.tooFew, c.enough})
        {
            const std::vector<int> extras(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(count));
            const std::map<int, ControlDescription> descriptions{
                {cp::oscilloscope, ControlDescription("Shown", c.kind, extras)}};
            // DesignContainers builds every description and records each one it cannot build in
            // unbuilt with a reason.
            const DesignContainers built(descriptions, parameters, builder);
            if (count == c.tooFew)
            {
                ASSERT_EQ(built.unbuilt.size(), 1u) << "kind " << c.kind;
                // For example the multiband compressor with five extras must mention "six extra
                // parameters", and with six it builds one container.
                EXPECT_NE(built.unbuilt.front().reason.find(c.needs), std::string::npos)
                    << "kind " << c.kind << ": " << built.unbuilt.front().reason;
            }
            else
            {
                EXPECT_TRUE(built.unbuilt.empty()) << "kind " << c.kind;
                EXPECT_EQ(built.containers.size(), 1u) << "kind " << c.kind;
            }
        }
    }
}

TEST_F(ContainerBuilderTest, KnobTakesAnEditorOnlyExtraAsItsIndicator)
{
    auto plain = build(kind::knob, cp::delayTime, {});
    ASSERT_TRUE(isExactly<KnobContainer>(plain.get()));
    EXPECT_EQ(static_cast<KnobContainer&>(*plain).indicatorParameter, nullptr);

    // The editor-only oscilloscope entry becomes the indicator even with a host parameter after
    // it.
    auto withIndicator = build(kind::knob, cp::delayTime, {cp::oscilloscope, cp::feedback});
    ASSERT_TRUE(isExactly<KnobContainer>(withIndicator.get()));
    EXPECT_EQ(static_cast<KnobContainer&>(*withIndicator).indicatorParameter, entry(cp::oscilloscope));

    // A host parameter is no indicator.
    auto withHostParameter = build(kind::knob, cp::delayTime, {cp::feedback});
    // feedback is a host parameter, so it is not taken as the indicator.
    EXPECT_EQ(static_cast<KnobContainer&>(*withHostParameter).indicatorParameter, nullptr);
}

TEST_F(ContainerBuilderTest, MainParameterOfTheWrongTypeReachesTheContainerAsNull)
{
    // A knob shows a host parameter; the oscilloscope an editor-only entry.
    EXPECT_EQ(build(kind::knob, cp::oscilloscope, {})->parameter, nullptr);
    // Each kind takes only its own type of main parameter; the other type arrives as null rather
    // than failing the build.
    EXPECT_EQ(build(kind::multiOscilloscope, cp::delayTime, {})->parameter, nullptr);
    EXPECT_EQ(build(kind::multiOscilloscope, cp::oscilloscope, {})->parameter, entry(cp::oscilloscope));
}

TEST_F(ContainerBuilderTest, GroupJoinsTheMainParameterWithEveryExtraInOrder)
{
    // Three options name the three switches: main parameter first, then the extras in order.
    auto built = build(kind::onOffGroup, cp::equalDepths, {cp::inputFilterType, cp::delayLineCount},
                       {"Link", "Hi", "Lines"});
    ASSERT_TRUE(isExactly<OnOffGroupContainer>(built.get()));
    const auto& children = static_cast<OnOffGroupContainer&>(*built).children;
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->parameter, entry(cp::equalDepths));
    EXPECT_EQ(children[1]->parameter, entry(cp::inputFilterType));
    EXPECT_EQ(children[2]->parameter, entry(cp::delayLineCount));
    // The second option becomes the second switch's onText.
    EXPECT_EQ(static_cast<OnOffContainer&>(*children[1]).buttonLookAndFeel.onText, "Hi");
}

TEST_F(ContainerBuilderTest, OptionsReachTheControls)
{
    // One button per option, with the option texts in order.
    auto radio = build(kind::radio, cp::inputFilterType, {}, {"lowshelf", "hipass"});
    const auto& buttons = static_cast<RadioContainer&>(*radio).buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->getButtonText(), "hipass");

    // A waveform knob takes its option as the icon name, shows the icon and drags rotary in both
    // directions.
    auto waveform = build(kind::waveformKnob, cp::stereoWidth, {}, {"waveform|sin|saw"});
    const auto& look = static_cast<WaveformKnobContainer&>(*waveform).lookAndFeel;
    EXPECT_TRUE(look.showIcon);
    EXPECT_EQ(look.iconName, "waveform|sin|saw");
    EXPECT_EQ(static_cast<WaveformKnobContainer&>(*waveform).slider->getSliderStyle(),
              juce::Slider::RotaryHorizontalVerticalDrag);
}
// The chorus's "Filter": frequency across, resonance up.
TEST_F(ContainerBuilderTest, FilterPadTakesItsExtraAsTheVerticalAxis)
{
    for (const int padKind : {kind::filterPad, kind::xyPad})
    {
        // The main parameter goes on the x axis and the one extra on the y axis, for filterPad and
        // xyPad alike.
        auto built = build(padKind, cp::inputFilterFrequency, {cp::inputFilterResonance});
        auto* pad = dynamic_cast<XYControlContainerBase*>(built.get());
        ASSERT_NE(pad, nullptr) << "kind " << padKind;
        EXPECT_EQ(pad->parameter, entry(cp::inputFilterFrequency));
        ASSERT_NE(pad->getPad().xAxis, nullptr);
        ASSERT_NE(pad->getPad().yAxis, nullptr);
        EXPECT_EQ(pad->getPad().xAxis->id, "InputFilterFrequency");
        EXPECT_EQ(pad->getPad().yAxis->id, "InputFilterResonance");
        // Attaching to the processor's parameter tree must find both axes.
        pad->attach(processor.parameters);
        EXPECT_TRUE(pad->hasBothParameters());
    }
}

// The double filter sorts the main parameter and its extras by unit: hertz are frequencies,
// decibels resonances ("Res" in the identifier) or gains, off/on switches; the first of each goes
// to filter A, the second to B, a third replaces B's. A description without two frequencies and
// two resonances, or with a gain or switch for only one filter, builds nothing and says why.
TEST(DoubleFilterKindTest, SortsItsParametersByUnitOrRefusesThem)
{
    using namespace gallery;
    // Each id names the role the cases expect, a frequency, resonance, gain or switch of a Low,
    // High or Third filter, plus an integer Steps and the editor-only Scope that the sorting must
    // skip.
    const gallery::GalleryParameterList list({
        templatedParameter("LowFrequency", 21, 1000.0f),
        templatedParameter("LowRes", 19, 0.0f),
        templatedParameter("LowGain", 23, 0.0f),
        steppedParameter("LowOn", 0.0f, 1.0f, 1.0f, ParameterUnit::offOn),
        templatedParameter("HighFrequency", 21, 100.0f),
        templatedParameter("HighRes", 19, 0.0f),
        templatedParameter("HighGain", 23, 0.0f),
        steppedParameter("HighOn", 0.0f, 1.0f, 1.0f, ParameterUnit::offOn),
        templatedParameter("ThirdFrequency", 21, 50.0f),
        steppedParameter("Steps", 1.0f, 4.0f, 1.0f),
        editorEntry("Scope", {0.0f}),
    });
    // Looks an entry up by id; a misspelt id in a case throws instead of comparing against null.
    const auto named = [&list](const std::string& id) -> ParameterBase* {
        for (auto* entry : list.parameters())
            if (entry->id == id)
                return entry;
        throw std::invalid_argument(id);
    };
    using Slots = std::vector<std::string>; // A frequency, resonance, gain, switch, then B's; "" for none
    struct Case
    {
        const char* what;
        std::vector<std::string> ids;
        Slots slots;
        const char* refusalMentions;
    };
    // In the second case HighOn is the first switch met, so it lands in A's switch slot 3, and
    // LowOn in B's slot 7.
    const Case cases[] = {
        {"two full filter sets",
         {"LowFrequency", "LowRes", "LowGain", "LowOn", "HighFrequency", "HighRes", "HighGain", "HighOn"},
         {"LowFrequency", "LowRes", "LowGain", "LowOn", "HighFrequency", "HighRes", "HighGain", "HighOn"},
         nullptr},
        {"sorted whatever the order",
         {"HighOn", "LowRes", "LowFrequency", "LowOn", "HighRes", "HighFrequency"},
         {"LowFrequency", "LowRes", "", "HighOn", "HighFrequency", "HighRes", "", "LowOn"},
         nullptr},
        {"an integer parameter and an editor-only entry are ignored",
         {"Steps", "LowFrequency", "Scope", "LowRes", "Steps", "HighFrequency", "HighRes"},
         {"LowFrequency", "LowRes", "", "", "HighFrequency", "HighRes", "", ""},
         nullptr},
        {"a third frequency replaces B's",
         {"LowFrequency", "LowRes", "HighFrequency", "HighRes", "ThirdFrequency"},
         {"LowFrequency", "LowRes", "", "", "ThirdFrequency", "HighRes", "", ""},
         nullptr},
        {"decibels without \"Res\" are gains, and no resonance is left",
         {"LowFrequency", "LowGain", "HighFrequency", "HighGain"}, {}, "resonance"},
        {"a gain for one filter only", {"LowFrequency", "LowRes", "LowGain", "HighFrequency", "HighRes"}, {}, "gain"},
        {"a switch for one filter only",
         {"LowFrequency", "LowRes", "HighOn", "HighFrequency", "HighRes"},
         {},
         "off/on"},
        {"one frequency", {"LowFrequency", "LowRes", "HighRes"}, {}, "frequency"},
    };
    ContainerBuilder builder;
    for (const auto& c : cases)
    {
        std::vector<ParameterBase*> extras;
        // The first id is the main parameter and the rest are extras, so the main parameter is
        // sorted like any other.
        for (std::size_t i = 1; i < c.ids.size(); ++i)
            extras.push_back(named(c.ids[i]));
        auto* main = named(c.ids.front());
        auto built = builder.build(main, "Filters", kind::doubleFilter, extras, {}, {});
        // The reason is asked for with the same arguments the build used, so refusal and reason
        // must agree.
        const auto why = ContainerKind::whyNothingIsBuilt(kind::doubleFilter, {main, "Filters", extras, {}, {}});
        if (c.refusalMentions != nullptr)
        {
            EXPECT_EQ(built, nullptr) << c.what;
            EXPECT_NE(why.find(c.refusalMentions), std::string::npos) << c.what << ": " << why;
            continue;
        }
        // A description that builds gives an empty reason.
        EXPECT_EQ(why, "") << c.what;
        ASSERT_TRUE(isExactly<DoubleFilterContainer>(built.get())) << c.what;
        const auto& view = *static_cast<DoubleFilterContainer&>(*built).view;
        for (std::size_t slot = 0; slot < c.slots.size(); ++slot)
        {
            // An empty slot name expects null in that slot.
            const auto* expected = c.slots[slot].empty() ? nullptr : named(c.slots[slot]);
            EXPECT_EQ(view.parameters[slot], expected) << c.what << ", slot " << slot;
        }
        // The container's own parameter is A's frequency.
        EXPECT_EQ(built->parameter, view.parameters[DoubleFilterView::aFrequency]) << c.what;
        // A toggle for filter A exists exactly when A has an off/on parameter.
        EXPECT_EQ(view.toggleA != nullptr, view.parameters[DoubleFilterView::aOnOff] != nullptr) << c.what;
    }
}

// The sample display takes its eight parameters in the design's order; with fewer it shows
// nothing rather than a display some of whose markers move nothing.
TEST_F(ContainerBuilderTest, SampleViewTakesItsEightExtrasInOrder)
{
    const std::vector<int> eight{cp::equalDepths, cp::inputGain,  cp::delayTime,       cp::feedback,
                                 cp::stereoWidth, cp::delayLineCount, cp::inputFilterType, cp::dryWet};
    // Seven extras, one short, build nothing.
    EXPECT_EQ(build(kind::sampleView, cp::oscilloscope, {eight.begin(), eight.end() - 1}), nullptr);
    // This overload takes only the count of extras and reports it in the message.
    EXPECT_EQ(ContainerKind::whyNothingIsBuilt(kind::sampleView, 7),
              "SampleViewContainer needs eight extra parameters, the description gives 7");

    auto built = build(kind::sampleView, cp::oscilloscope, eight);
    ASSERT_TRUE(isExactly<SampleViewContainer>(built.get()));
    const auto& sample = static_cast<SampleViewContainer&>(*built);
    EXPECT_EQ(sample.parameter, entry(cp::oscilloscope));
    // Each of the eight extras lands at the same position in parameters.
    for (std::size_t i = 0; i < eight.size(); ++i)
        EXPECT_EQ(sample.parameters[i], entry(eight[i])) << "entry " << i;
}
} // namespace
