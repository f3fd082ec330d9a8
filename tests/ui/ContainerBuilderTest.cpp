#include "UITestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/framework/BitFlagsGroupContainer.h"
#include "ui/framework/FilterContainer.h"
#include "ui/framework/ContainerBuilder.h"
#include "ui/framework/KnobContainer.h"
#include "ui/framework/MultiOscilloscopeContainer.h"
#include "ui/framework/OnOffContainer.h"
#include "ui/framework/OnOffGroupContainer.h"
#include "ui/framework/RadioContainer.h"
#include "ui/framework/SimpleButtonContainer.h"
#include "ui/framework/SliderContainer.h"
#include "ui/framework/WaveformKnobContainer.h"
#include "ui/framework/XYControlContainer.h"

#include <gtest/gtest.h>

#include <functional>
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

bool isNull(const UIContainer* container)
{
    return container == nullptr;
}

struct KindCase
{
    int kind;
    const char* expected;
    std::function<bool(const UIContainer*)> check;
    // The kinds that show an editor-only entry get the oscilloscope's.
    int mainIndex = cp::delayTime;
};

// Every kind with the class it builds in this build; the kinds whose classes come with the
// views of other effect types build nothing yet. Each case gets a main parameter and two
// extras, so that no kind lacks the extras it must bind.
const std::vector<KindCase>& kindTable()
{
    static const std::vector<KindCase> table = [] {
        std::vector<KindCase> cases;
        for (int k = 0; k < kind::count; ++k)
            cases.push_back({k, "nothing", isNull});
        cases[kind::slider] = {kind::slider, "SliderContainer", isExactly<SliderContainer>};
        cases[kind::knob] = {kind::knob, "KnobContainer", isExactly<KnobContainer>};
        cases[kind::waveformKnob] = {kind::waveformKnob, "WaveformKnobContainer", isExactly<WaveformKnobContainer>};
        cases[kind::onOff] = {kind::onOff, "OnOffContainer", isExactly<OnOffContainer>};
        cases[kind::onOffGroup] = {kind::onOffGroup, "OnOffGroupContainer", isExactly<OnOffGroupContainer>};
        cases[kind::bitFlagsGroup] = {kind::bitFlagsGroup, "BitFlagsGroupContainer",
                                      isExactly<BitFlagsGroupContainer>};
        cases[kind::simpleButton] = {kind::simpleButton, "SimpleButtonContainer", isExactly<SimpleButtonContainer>};
        cases[kind::xyPad] = {kind::xyPad, "XYControlContainer<XYControlView>",
                              isExactly<XYControlContainer<XYControlView>>};
        cases[kind::filterPad] = {kind::filterPad, "FilterContainer", isExactly<FilterContainer>};
        cases[kind::radio] = {kind::radio, "RadioContainer", isExactly<RadioContainer>};
        cases[kind::multiOscilloscope] = {kind::multiOscilloscope, "MultiOscilloscopeContainer",
                                          isExactly<MultiOscilloscopeContainer>, cp::oscilloscope};
        return cases;
    }();
    return table;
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

TEST_F(ContainerBuilderTest, EveryKindBuildsItsClass)
{
    ASSERT_EQ(kindTable().size(), static_cast<std::size_t>(kind::count));
    for (const auto& kindCase : kindTable())
    {
        const auto built = build(kindCase.kind, kindCase.mainIndex, {cp::feedback, cp::stereoWidth}, {"A", "B"});
        EXPECT_TRUE(kindCase.check(built.get()))
            << "kind " << kindCase.kind << " should build " << kindCase.expected << " but built "
            << (built ? typeid(*built).name() : "nothing");
        if (built != nullptr)
        {
            EXPECT_EQ(built->title, "TITLE") << "kind " << kindCase.kind;
            EXPECT_EQ(built->parameter, entry(kindCase.mainIndex)) << "kind " << kindCase.kind;
        }
    }
}

TEST_F(ContainerBuilderTest, KindsOutsideTheTableBuildNothing)
{
    for (const int outside : {-1, kind::count, 1000, -1000})
        EXPECT_EQ(build(outside, cp::delayTime, {}), nullptr) << "kind " << outside;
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
