#include "UITestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/containers/BitFlagsGroupContainer.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/OnOffGroupContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SimpleButtonContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/containers/WaveformKnobContainer.h"
#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/pads/FilterContainer.h"
#include "ui/framework/pads/XYControlContainer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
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
    return container != nullptr && typeid(*container) == typeid(Container);
}

// The class name of the object, as the table of kinds spells it.
std::string classNameOf(const UIContainer& container)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(container).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 ? name.get() : typeid(container).name();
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
        return builder.build(entry(mainIndex), "Title", containerKind, extras, std::move(options), {});
    }

    ChorusProcessor processor;
    ContainerBuilder builder;
};

// Each kind builds the class its entry names, or nothing while that class is still to come; its
// main parameter is either a host parameter or an editor-only entry, and only that one reaches
// the container. Two extras, so that no kind lacks the extras it must bind.
TEST_F(ContainerBuilderTest, EveryKindBuildsTheClassItsEntryNames)
{
    const auto table = ContainerKind::table();
    ASSERT_EQ(table.size(), 33u);
    for (const auto& kindEntry : table)
    {
        std::vector<const UIContainer*> carryingTheirParameter;
        std::vector<std::unique_ptr<UIContainer>> built;
        for (const int mainIndex : {cp::delayTime, cp::oscilloscope})
        {
            auto& container = built.emplace_back(
                build(kindEntry.kind, mainIndex, {cp::feedback, cp::stereoWidth}, {"A", "B"}));
            if (kindEntry.make == nullptr)
            {
                EXPECT_EQ(container, nullptr) << "kind " << kindEntry.kind << " has no class yet";
                continue;
            }
            ASSERT_NE(container, nullptr) << "kind " << kindEntry.kind;
            EXPECT_EQ(classNameOf(*container), kindEntry.className) << "kind " << kindEntry.kind;
            EXPECT_EQ(container->title, "TITLE") << "kind " << kindEntry.kind;
            if (container->parameter != nullptr)
            {
                EXPECT_EQ(container->parameter, entry(mainIndex)) << "kind " << kindEntry.kind;
                carryingTheirParameter.push_back(container.get());
            }
        }
        if (kindEntry.make != nullptr)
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
    for (const int outside : {-1, count, 1000, -1000})
    {
        EXPECT_EQ(ContainerKind::find(outside), nullptr) << "kind " << outside;
        EXPECT_EQ(build(outside, cp::delayTime, {}), nullptr) << "kind " << outside;
    }
}

// A design that forgets the extra a pad must bind gets no control instead of an exception inside
// the host.
TEST_F(ContainerBuilderTest, KindsWithoutTheirRequiredExtrasBuildNothing)
{
    for (const int padKind : {kind::xyPad, kind::filterPad, kind::doubleSlider, kind::midiPad})
        EXPECT_EQ(build(padKind, cp::inputFilterFrequency, {}), nullptr) << "kind " << padKind;
    for (const int twoExtrasKind : {kind::timeStopPad, kind::tableWaveshaper, kind::compressor})
        EXPECT_EQ(build(twoExtrasKind, cp::inputFilterFrequency, {cp::inputFilterResonance}), nullptr)
            << "kind " << twoExtrasKind;
    EXPECT_FALSE(ContainerKind::hasRequiredExtras(kind::waveshaper, 1));
    EXPECT_TRUE(ContainerKind::hasRequiredExtras(kind::waveshaper, 0));
    EXPECT_TRUE(ContainerKind::hasRequiredExtras(kind::knob, 0));
}

TEST_F(ContainerBuilderTest, KnobTakesAnEditorOnlyExtraAsItsIndicator)
{
    auto plain = build(kind::knob, cp::delayTime, {});
    ASSERT_TRUE(isExactly<KnobContainer>(plain.get()));
    EXPECT_EQ(static_cast<KnobContainer&>(*plain).indicatorParameter, nullptr);

    auto withIndicator = build(kind::knob, cp::delayTime, {cp::oscilloscope, cp::feedback});
    ASSERT_TRUE(isExactly<KnobContainer>(withIndicator.get()));
    EXPECT_EQ(static_cast<KnobContainer&>(*withIndicator).indicatorParameter, entry(cp::oscilloscope));

    // A host parameter is no indicator.
    auto withHostParameter = build(kind::knob, cp::delayTime, {cp::feedback});
    EXPECT_EQ(static_cast<KnobContainer&>(*withHostParameter).indicatorParameter, nullptr);
}

TEST_F(ContainerBuilderTest, MainParameterOfTheWrongTypeReachesTheContainerAsNull)
{
    // A knob shows a host parameter; the oscilloscope an editor-only entry.
    EXPECT_EQ(build(kind::knob, cp::oscilloscope, {})->parameter, nullptr);
    EXPECT_EQ(build(kind::multiOscilloscope, cp::delayTime, {})->parameter, nullptr);
    EXPECT_EQ(build(kind::multiOscilloscope, cp::oscilloscope, {})->parameter, entry(cp::oscilloscope));
}

TEST_F(ContainerBuilderTest, GroupJoinsTheMainParameterWithEveryExtraInOrder)
{
    auto built = build(kind::onOffGroup, cp::equalDepths, {cp::inputFilterType, cp::delayLineCount},
                       {"Link", "Hi", "Lines"});
    ASSERT_TRUE(isExactly<OnOffGroupContainer>(built.get()));
    const auto& children = static_cast<OnOffGroupContainer&>(*built).children;
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->parameter, entry(cp::equalDepths));
    EXPECT_EQ(children[1]->parameter, entry(cp::inputFilterType));
    EXPECT_EQ(children[2]->parameter, entry(cp::delayLineCount));
    EXPECT_EQ(static_cast<OnOffContainer&>(*children[1]).buttonLookAndFeel.onText, "Hi");
}

TEST_F(ContainerBuilderTest, OptionsReachTheControls)
{
    auto radio = build(kind::radio, cp::inputFilterType, {}, {"lowshelf", "hipass"});
    const auto& buttons = static_cast<RadioContainer&>(*radio).buttons;
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[1]->getButtonText(), "hipass");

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
        auto built = build(padKind, cp::inputFilterFrequency, {cp::inputFilterResonance});
        auto* pad = dynamic_cast<XYControlContainerBase*>(built.get());
        ASSERT_NE(pad, nullptr) << "kind " << padKind;
        EXPECT_EQ(pad->parameter, entry(cp::inputFilterFrequency));
        ASSERT_NE(pad->getPad().xAxis, nullptr);
        ASSERT_NE(pad->getPad().yAxis, nullptr);
        EXPECT_EQ(pad->getPad().xAxis->id, "InputFilterFrequency");
        EXPECT_EQ(pad->getPad().yAxis->id, "InputFilterResonance");
        pad->attach(processor.parameters);
        EXPECT_TRUE(pad->hasBothParameters());
    }
}
} // namespace
