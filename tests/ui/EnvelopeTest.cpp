#include "PathElements.h"
#include "ViewTestSupport.h"
#include "ui/framework/containers/ADSRContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/design/ContainerKind.h"
#include "ui/views/ADSRShape.h"

#include <gtest/gtest.h>

namespace
{
using namespace ui_test;
using gallery::rangedParameter;

class EnvelopeTest : public MadeUpEffectTest
{
protected:
    EnvelopeTest()
        : MadeUpEffectTest({rangedParameter("Attack", 0.0f, 10.0f, 0.0f), rangedParameter("Decay", 0.0f, 10.0f, 5.0f),
                            rangedParameter("Sustain", 0.0f, 1.0f, 0.5f), rangedParameter("Release", 0.0f, 10.0f, 2.0f),
                            rangedParameter("VelocityDepth", 0.0f, 1.0f, 1.0f),
                            rangedParameter("Curve", 0.0f, 1.0f, 0.0f)})
    {
    }

    ADSRContainer& placeEnvelope(const std::vector<std::string>& extras = {"Decay", "Sustain", "Release",
                                                                           "VelocityDepth"})
    {
        return place<ADSRContainer>(ContainerKind::envelope, "Attack", extras, {0, 0, 500, 200});
    }
};

// Four untitled columns under the envelope, then a fifth titled VELOCITY, a little apart.
TEST_F(EnvelopeTest, FifthVelocityColumnStandsApartWithItsTitle)
{
    auto& envelope = placeEnvelope();
    ASSERT_EQ(envelope.sliders.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i)
    {
        EXPECT_FALSE(envelope.sliders[i]->showTitle) << i;
        EXPECT_FALSE(envelope.sliders[i]->titleLabel->isVisible()) << i;
    }
    auto& velocity = *envelope.sliders[4];
    EXPECT_TRUE(velocity.titleLabel->isVisible());
    EXPECT_EQ(velocity.titleLabel->getText(), "VELOCITY");
    EXPECT_FALSE(envelope.titleLabel->isVisible());

    // Content width 500 - 2 x 2 = 496, columns of 99.2; the fifth is inset by 0.075 x 500 / 5.
    EXPECT_EQ(envelope.sliders[1]->getX(), 101);
    EXPECT_EQ(velocity.getX(), static_cast<int>(4.0f * 99.2f + 2.0f + 7.5f));
    EXPECT_EQ(velocity.getWidth(), static_cast<int>(99.2f - 7.5f));
    // The envelope spans the first four columns, over them.
    EXPECT_EQ(envelope.shape->getX(), 2);
    EXPECT_EQ(envelope.shape->getWidth(), static_cast<int>(4.0f * 99.2f));
    EXPECT_EQ(envelope.getIndexOfChildComponent(envelope.shape.get()), envelope.getNumChildComponents() - 1);
    bool clicks = true;
    bool childClicks = true;
    envelope.shape->getInterceptsMouseClicks(clicks, childClicks);
    EXPECT_FALSE(clicks);
    EXPECT_FALSE(childClicks);
}

// The shape follows its sliders at once, whatever moves them.
TEST_F(EnvelopeTest, ShapeFollowsItsSliders)
{
    auto& envelope = placeEnvelope();
    auto& shape = *envelope.shape;
    EXPECT_FLOAT_EQ(shape.attack, 0.0f);
    EXPECT_FLOAT_EQ(shape.decay, 0.5f);
    EXPECT_FLOAT_EQ(shape.sustain, 0.5f);
    EXPECT_FLOAT_EQ(shape.release, 0.2f);

    // As a drag moves it.
    envelope.sliders[1]->slider->setValue(10.0f, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ(shape.decay, 1.0f);
    const auto outline = elementsOf(shape.makeOutline(400.0f, 100.0f));
    ASSERT_GE(outline.size(), 3u);
    // Attack at its minimum: the decay ends a quarter of the way across.
    EXPECT_FLOAT_EQ(outline[2].points[0].x, 100.0f);

    processor->automate("Sustain", 1.0f);
    EXPECT_TRUE(pumpUntil([&] { return shape.sustain == 1.0f; }));
}

TEST_F(EnvelopeTest, OutlineByStage)
{
    ADSRShape shape;
    struct Case
    {
        float attack, decay, sustain, release;
        std::vector<juce::Point<float>> corners;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, {{0, 100}, {0, 0}, {0, 100}, {100, 100}, {100, 100}}},
        {1.0f, 1.0f, 0.5f, 1.0f, {{0, 100}, {100, 0}, {200, 50}, {300, 50}, {400, 100}}},
        {0.5f, 0.0f, 0.5f, 0.0f, {{0, 100}, {50, 0}, {50, 50}, {150, 50}, {150, 100}}},
    };
    for (const auto& c : cases)
    {
        shape.attack = c.attack;
        shape.decay = c.decay;
        shape.sustain = c.sustain;
        shape.release = c.release;
        const auto elements = elementsOf(shape.makeOutline(400.0f, 100.0f));
        ASSERT_GE(elements.size(), c.corners.size());
        for (std::size_t i = 0; i < c.corners.size(); ++i)
        {
            EXPECT_FLOAT_EQ(elements[i].points[0].x, c.corners[i].x) << c.attack << " corner " << i;
            EXPECT_FLOAT_EQ(elements[i].points[0].y, c.corners[i].y) << c.attack << " corner " << i;
        }
    }
}

TEST_F(EnvelopeTest, RightClickOffersTheColumnUnderTheMouse)
{
    auto& envelope = placeEnvelope();
    // In the third fifth, on the envelope drawn over it.
    mouse.click(*envelope.shape, {250, 50}, juce::ModifierKeys::rightButtonModifier);
    ASSERT_EQ(delegate.requests.size(), 1u);
    ASSERT_EQ(delegate.requests[0].size(), 1u);
    EXPECT_EQ(delegate.requests[0][0].parameter, entry("Sustain"));
    EXPECT_EQ(delegate.requests[0][0].title, "Sustain");
}

// Fewer than the envelope's four stages is a design error: no control instead of one that reads
// sliders it does not have.
TEST_F(EnvelopeTest, FewerThanFourParametersBuildNothing)
{
    EXPECT_EQ(build(ContainerKind::envelope, "Attack", {"Decay", "Sustain"}), nullptr);
    EXPECT_NE(ContainerKind::whyNothingIsBuilt(ContainerKind::envelope, 2).find("three extra parameters"),
              std::string::npos);
    EXPECT_NE(build(ContainerKind::envelope, "Attack", {"Decay", "Sustain", "Release"}), nullptr);
    // Built by hand with fewer, the missing stages stay at 0.
    ADSRContainer shortEnvelope(dynamic_cast<Parameter*>(entry("Attack")), {}, "Short");
    shortEnvelope.attach(processor->parameters);
    EXPECT_FLOAT_EQ(shortEnvelope.shape->release, 0.0f);
}

TEST_F(EnvelopeTest, DimmingReachesTheSliders)
{
    auto& envelope = placeEnvelope();
    envelope.setDimmed(true);
    for (const auto& slider : envelope.sliders)
        EXPECT_TRUE(slider->dimmed);
}
} // namespace
