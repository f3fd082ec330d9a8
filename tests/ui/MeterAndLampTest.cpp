#include "DesignTestSupport.h"
#include "Screenshots.h"
#include "ViewTestSupport.h"
#include "ui/framework/containers/EngineCells.h"
#include "ui/framework/containers/LEDContainer.h"
#include "ui/framework/containers/PeakMeterContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/LEDView.h"
#include "ui/views/PeakMeterView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace
{
using namespace ui_test;
using gallery::editorEntry;

const juce::Colour meterColour{0xff54bd61};

class MeterAndLampTest : public MadeUpEffectTest
{
protected:
    MeterAndLampTest()
        : MadeUpEffectTest(
              {editorEntry("Level", {60.0f}), editorEntry("Levels", {60.0f, 100.0f}), editorEntry("Lamp", {0.0f})})
    {
    }

    // A container without margins, so that its view is exactly the given size.
    template <typename Container>
    Container& placeBare(int kind, const std::string& id, int width, int height)
    {
        auto& container = place<Container>(kind, id, {}, {0, 0, width, height});
        container.hideTitle();
        container.marginLeft = container.marginRight = container.marginTop = container.marginBottom = false;
        container.setColour(meterColour);
        container.resized();
        return container;
    }

    static bool isMeterColour(juce::Colour pixel)
    {
        return pixel.getAlpha() > 0 && std::abs(pixel.getGreen() - meterColour.getGreen()) <= 2 &&
               std::abs(pixel.getRed() - meterColour.getRed()) <= 2;
    }
};

// Mono, narrow, decibel, hanging from the top: on 100 pixels one bar of 60 from x = 20, and a
// reading of 60 fills its top three quarters.
TEST_F(MeterAndLampTest, InitialMeterIsOneNarrowBarHangingFromTheTop)
{
    auto& meter = placeBare<PeakMeterContainer>(ContainerKind::peakMeter, "Level", 100, 100);
    const auto image = snapshotOf(*meter.view);
    EXPECT_EQ(image.getPixelAt(19, 50).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(80, 50).getAlpha(), 0);
    EXPECT_TRUE(isMeterColour(image.getPixelAt(20, 50)));
    EXPECT_TRUE(isMeterColour(image.getPixelAt(79, 50)));
    EXPECT_EQ(image.getPixelAt(50, 10).getAlpha(), 0xff);
    EXPECT_EQ(image.getPixelAt(50, 74).getAlpha(), 0xff);
    EXPECT_EQ(image.getPixelAt(50, 76).getAlpha(), 0x26);
}

TEST_F(MeterAndLampTest, StereoMeterSplitsTheNarrowWidthIntoTwoBars)
{
    auto& meter = placeBare<PeakMeterContainer>(ContainerKind::peakMeter, "Levels", 100, 100);
    meter.view->stereo = true;
    const auto image = snapshotOf(*meter.view);
    // (60 - 2) / 2 = 29 pixels each, two line widths apart.
    EXPECT_TRUE(isMeterColour(image.getPixelAt(20, 50)));
    EXPECT_TRUE(isMeterColour(image.getPixelAt(48, 50)));
    EXPECT_EQ(image.getPixelAt(50, 50).getAlpha(), 0);
    // The right channel reads 100: an empty bar, its background only.
    EXPECT_EQ(image.getPixelAt(51, 50).getAlpha(), 0x26);
    EXPECT_EQ(image.getPixelAt(79, 50).getAlpha(), 0x26);
    EXPECT_EQ(image.getPixelAt(80, 50).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(20, 10).getAlpha(), 0xff);
}

// The editor's ticks repaint a meter only when its level moves, or always while it pulses.
TEST_F(MeterAndLampTest, ConstantLevelIsNotRepainted)
{
    auto& meter = placeBare<PeakMeterContainer>(ContainerKind::peakMeter, "Level", 100, 100);
    meter.update();
    const int afterFirst = meter.view->frameCounter;
    for (int tick = 0; tick < 5; ++tick)
        meter.update();
    EXPECT_EQ(meter.view->frameCounter, afterFirst);

    liveCells("Level")[0] = 70.0f;
    meter.update();
    EXPECT_EQ(meter.view->frameCounter, afterFirst + 1);

    // A reading that is no number, and stays so, draws nothing and repaints once.
    liveCells("Level")[0] = std::numeric_limits<float>::quiet_NaN();
    meter.update();
    meter.update();
    EXPECT_EQ(meter.view->frameCounter, afterFirst + 2);

    meter.view->pulse = true;
    for (int tick = 0; tick < 3; ++tick)
        meter.update();
    EXPECT_EQ(meter.view->frameCounter, afterFirst + 5);
}

TEST_F(MeterAndLampTest, PulseRunsBetweenSixAndTwoTenthsWhite)
{
    auto& meter = placeBare<PeakMeterContainer>(ContainerKind::peakMeter, "Level", 100, 100);
    meter.view->pulse = true;
    liveCells("Level")[0] = 100.0f;
    struct Case
    {
        int frame;
        int alpha;
    };
    for (const auto& c : {Case{0, 153}, Case{98, 102}, Case{196, 51}})
    {
        meter.view->frameCounter = c.frame;
        const auto pixel = snapshotOf(*meter.view).getPixelAt(50, 50);
        EXPECT_NEAR(pixel.getAlpha(), c.alpha, 1) << c.frame;
        EXPECT_GE(pixel.withAlpha(1.0f).getBrightness(), 0.98f) << c.frame;
    }
}

TEST_F(MeterAndLampTest, LevelsFollowTheDecibelRule)
{
    PeakMeterView view;
    struct Case
    {
        float live;
        float level;
    };
    for (const auto& c :
         {Case{46.67f, 1.0f}, Case{20.0f, 1.0f}, Case{60.0f, 0.75f}, Case{100.0f, 0.0f}, Case{140.0f, 0.0f}})
        EXPECT_NEAR(view.levelOf(c.live), c.level, 1e-4f) << c.live;
    view.decibel = false;
    EXPECT_FLOAT_EQ(view.levelOf(-0.5f), 0.0f);
    view.bipolar = true;
    EXPECT_FLOAT_EQ(view.levelOf(-0.5f), -0.5f);
    EXPECT_FLOAT_EQ(view.levelOf(-3.0f), -1.0f);
    for (const float notANumber : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
        EXPECT_TRUE(std::isnan(view.levelOf(notANumber)));
}

TEST_F(MeterAndLampTest, MeterWithoutALevelDrawsItsBackgroundOnly)
{
    auto& meter = placeBare<PeakMeterContainer>(ContainerKind::peakMeter, "Level", 100, 100);
    liveCells("Level")[0] = std::numeric_limits<float>::infinity();
    EXPECT_EQ(snapshotOf(*meter.view).getPixelAt(50, 5).getAlpha(), 0x26);
    // A stereo meter over an entry with a single value shows no second level (and reads no
    // second cell).
    meter.view->stereo = true;
    liveCells("Level")[0] = 60.0f;
    meter.update();
    const auto image = snapshotOf(*meter.view);
    EXPECT_EQ(image.getPixelAt(25, 5).getAlpha(), 0xff);
    EXPECT_EQ(image.getPixelAt(60, 5).getAlpha(), 0x26);
}

TEST_F(MeterAndLampTest, LampIsAFaintCircleUntilLit)
{
    auto& lamp = placeBare<LEDContainer>(ContainerKind::led, "Lamp", 30, 100);
    // 0.6 x 30 = 18 pixels across, centred.
    auto image = snapshotOf(*lamp.view);
    EXPECT_EQ(image.getPixelAt(15, 50).getAlpha(), 0x66);
    EXPECT_EQ(image.getPixelAt(15, 38).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(7, 50).getAlpha(), 0);
    EXPECT_EQ(image.getPixelAt(5, 50).getAlpha(), 0);
    EXPECT_GT(image.getPixelAt(15, 42).getAlpha(), 0);

    liveCells("Lamp")[0] = 1.0f;
    EXPECT_TRUE(lamp.refreshLamps());
    EXPECT_FALSE(lamp.refreshLamps());
    image = snapshotOf(*lamp.view);
    EXPECT_EQ(image.getPixelAt(15, 50).getAlpha(), 0xff);
    // Follows without consuming the value.
    EXPECT_FLOAT_EQ(liveCells("Lamp")[0], 1.0f);

    liveCells("Lamp")[0] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(lamp.refreshLamps());
    EXPECT_EQ(snapshotOf(*lamp.view).getPixelAt(15, 50).getAlpha(), 0);
}

// A flashing lamp takes a trigger, lights at its level and fades: 1.0, 0.88, about 0.52, off;
// then it stays dark without repainting.
TEST_F(MeterAndLampTest, FlashingLampTakesTheTriggerAndFades)
{
    auto& lamp = placeBare<LEDContainer>(ContainerKind::led, "Lamp", 30, 30);
    lamp.view->flash = true;
    EXPECT_FALSE(lamp.refreshLamps());

    liveCells("Lamp")[0] = 1.0f;
    std::vector<float> levels;
    for (int tick = 0; tick < 4; ++tick)
    {
        EXPECT_TRUE(lamp.refreshLamps()) << tick;
        levels.push_back(lamp.view->lampValues[0]);
        EXPECT_EQ(liveCells("Lamp")[0], 0.0f);
    }
    EXPECT_FLOAT_EQ(levels[0], 1.0f);
    EXPECT_NEAR(levels[1], 0.88f, 1e-6f);
    EXPECT_NEAR(levels[2], 0.5198f, 1e-4f);
    EXPECT_FLOAT_EQ(levels[3], 0.0f);
    EXPECT_FALSE(lamp.refreshLamps());
    EXPECT_FALSE(lamp.refreshLamps());

    // Triggers brighter than full light it fully and fade the same way instead of growing.
    liveCells("Lamp")[0] = 4.0f;
    EXPECT_TRUE(lamp.refreshLamps());
    EXPECT_FLOAT_EQ(lamp.view->lampValues[0], 1.0f);
    EXPECT_TRUE(lamp.refreshLamps());
    EXPECT_NEAR(lamp.view->lampValues[0], 0.88f, 1e-6f);
}

// A section's title-bar lamp sits at the right end of the title, without its own title, and
// flashes.
TEST_F(MeterAndLampTest, SectionTitleBarLampFlashes)
{
    auto lampContainer = build(ContainerKind::led, "Lamp", {});
    auto* lamp = dynamic_cast<LEDContainer*>(lampContainer.get());
    ASSERT_NE(lamp, nullptr);
    Section section({}, "Drive", meterColour);
    section.ledKey = processor->indexOf("Lamp");
    EXPECT_EQ(section.getControlKeys(), std::vector<int>{section.ledKey});
    section.addContainer(section.ledKey, lamp);
    EXPECT_EQ(section.led, lamp);
    EXPECT_TRUE(lamp->view->flash);
    EXPECT_FALSE(lamp->titleLabel->isVisible());
    section.applyColours();
    EXPECT_EQ(lamp->view->accentColour, meterColour);

    window.addAndMakeVisible(section);
    section.setBounds(0, 0, 300, 200);
    EXPECT_NEAR(lamp->getRight(), section.getWidth(), 1);
    EXPECT_EQ(lamp->getWidth(), lamp->getHeight());
    EXPECT_GT(lamp->getWidth(), 0);

    liveCells("Lamp")[0] = 1.0f;
    lamp->update();
    EXPECT_TRUE(writeScreenshot(snapshotOf(section), "section-title-lamp").existsAsFile());
    window.removeChildComponent(&section);
}

// Another container at the lamp's key is not taken for a lamp.
TEST_F(MeterAndLampTest, SectionTakesOnlyALampForItsTitleBarLamp)
{
    PlainContainer plain;
    Section section({}, "Drive", meterColour);
    section.ledKey = 3;
    section.addContainer(3, &plain);
    EXPECT_EQ(section.led, nullptr);
}

// The engine leaves triggers in the lamp's cell on its own thread while the editor's ticks take
// them. A trigger the engine overwrites before any tick came is gone by design; every other one
// must light the lamp: none is wiped out unseen between reading and clearing.
TEST_F(MeterAndLampTest, LampTriggersFromAnotherThreadAreNeverLost)
{
    auto& lamp = placeBare<LEDContainer>(ContainerKind::led, "Lamp", 30, 30);
    lamp.view->flash = true;
    float* cell = liveCells("Lamp");
    constexpr int triggers = 20000;
    // Rising levels above anything a fading lamp shows (a faded level is at most 0.88), so that a
    // level at or above 0.9 after a tick is a trigger that tick took. The last one is full.
    std::vector<float> levels;
    for (int k = 1; k <= triggers; ++k)
        levels.push_back(0.9f + 0.1f * static_cast<float>(k) / static_cast<float>(triggers));
    levels.back() = 1.0f;
    ASSERT_LT(LEDContainer::fadedLevel(1.0f), levels.front());
    const auto triggerAt = [&levels](float level) {
        const auto found = std::lower_bound(levels.begin(), levels.end(), level);
        return found != levels.end() && *found == level ? static_cast<int>(found - levels.begin()) : -1;
    };

    // Written by the engine thread only, read after it has ended.
    std::vector<int> overwritten(triggers, 0);
    std::atomic<bool> written{false};
    std::thread engine([&] {
        for (int k = 0; k < triggers; ++k)
        {
            const float previous = std::atomic_ref<float>(*cell).exchange(levels[static_cast<std::size_t>(k)]);
            if (const int replaced = triggerAt(previous); replaced >= 0)
                ++overwritten[static_cast<std::size_t>(replaced)];
        }
        written = true;
    });
    std::vector<int> shown(triggers, 0);
    int strayLevels = 0;
    float highest = 0.0f;
    // The editor's ticks back to back, so that they keep meeting the engine's writes; the time
    // only ends a wait for an engine that never finishes.
    const auto giveUpAt = juce::Time::getMillisecondCounter() + 60000;
    bool done = false;
    while (!done && juce::Time::getMillisecondCounter() < giveUpAt)
    {
        const bool allWritten = written.load();
        lamp.update();
        const float level = lamp.view->lampValues[0];
        highest = std::max(highest, level);
        if (level >= levels.front())
        {
            if (const int taken = triggerAt(level); taken >= 0)
                ++shown[static_cast<std::size_t>(taken)];
            else
                ++strayLevels;
        }
        // Once everything is written, a tick that leaves the cell empty has taken the last one.
        done = allWritten && EngineCells::read(cell) == 0.0f;
    }
    engine.join();
    ASSERT_TRUE(done) << "highest level shown: " << highest;
    EXPECT_EQ(strayLevels, 0);
    int lost = 0;
    for (std::size_t k = 0; k < levels.size(); ++k)
    {
        // Each trigger either lit the lamp once or was replaced in the cell before a tick came.
        if (shown[k] + overwritten[k] != 1 && ++lost <= 3)
            ADD_FAILURE() << "trigger " << k << " shown " << shown[k] << " times, overwritten " << overwritten[k]
                          << " times";
    }
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(shown.back(), 1);
    EXPECT_EQ(highest, 1.0f);
    EXPECT_EQ(EngineCells::read(cell), 0.0f);
}
} // namespace
