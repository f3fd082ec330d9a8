#include "PaintCounter.h"
#include "UITestSupport.h"
#include "gallery/GalleryProcessor.h"
#include "ui/framework/containers/GranulizerViewContainer.h"
#include "ui/framework/design/ContainerBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>

namespace
{
using namespace ui_test;

Grain grainAt(float pan, float height, int colourIndex)
{
    Grain grain;
    grain.pan = pan;
    grain.height = height;
    grain.colourIndex = colourIndex;
    grain.size = 2.0f;
    // Mid-life, with no fade: the full thickness.
    grain.progress = 0.5f;
    return grain;
}

// Grains as an engine publishes them: their records laid into the live floats.
std::vector<float> liveCellsOf(const std::vector<Grain>& grains)
{
    std::vector<float> cells;
    for (const auto& grain : grains)
    {
        const auto record = std::bit_cast<std::array<float, Grain::cellCount>>(grain);
        cells.insert(cells.end(), record.begin(), record.end());
    }
    return cells;
}

TEST(GranulizerViewBackgroundTest, FloorConvergesTowardsTheHorizonAndIsRebuiltAfterAResize)
{
    GranulizerViewBackground floor;
    floor.setBounds(0, 0, 280, 140);
    const auto image = snapshotOf(floor);
    ASSERT_FALSE(floor.floorLines.isEmpty());

    int lines = 0;
    for (juce::Path::Iterator it(floor.floorLines); it.next();)
        lines += it.elementType == juce::Path::Iterator::startNewSubPath ? 1 : 0;
    EXPECT_EQ(lines, 17 + 7);
    // Nothing is drawn above the horizon at 9/14 of the height.
    EXPECT_EQ(largestAlphaOf(image.getClippedImage({0, 0, 280, 88}), juce::Colour(0xff0083b1)), 0);
    EXPECT_GT(largestAlphaOf(image, juce::Colour(0xff0083b1)), 0);

    floor.setBounds(0, 0, 300, 150);
    EXPECT_TRUE(floor.floorLines.isEmpty());
}

TEST(GrainsComponentTest, StreaksAreProjectedFadedAndShapedByTheirLife)
{
    GrainsComponent grains;
    grains.setBounds(0, 0, 200, 100);
    const float lineWidth = UIMetrics::of(grains).lineWidth();

    // At the near plane in the middle: a dot slightly above the centre, at full alpha.
    Grain still = grainAt(0.0f, 0.5f, 3);
    const auto dot = grains.streakOf(still);
    ASSERT_TRUE(dot.has_value());
    EXPECT_EQ(dot->from, dot->to);
    EXPECT_NEAR(dot->from.x, 100.0f, 1e-3f);
    EXPECT_NEAR(dot->from.y, 45.0f, 1e-3f);
    EXPECT_EQ(dot->colour, juce::Colour(0xff00b8f8));
    EXPECT_FLOAT_EQ(dot->thickness, 6.0f * 2.0f * lineWidth);

    // Far away it fades; flying away, it streaks towards the vanishing point in the middle.
    Grain flying = still;
    flying.pan = 0.5f;
    flying.distance = 50000.0f;
    flying.travel = 20000.0f;
    const auto streak = grains.streakOf(flying);
    ASSERT_TRUE(streak.has_value());
    EXPECT_NEAR(streak->colour.getAlpha(), 128, 1);
    EXPECT_GT(streak->from.x, streak->to.x);
    EXPECT_GT(streak->to.x, 100.0f);
    Grain returning = flying;
    returning.reverse = 1;
    EXPECT_LT(grains.streakOf(returning)->from.x, grains.streakOf(returning)->to.x);

    struct Case
    {
        const char* what;
        Grain grain;
    };
    Grain born = flying;
    born.progress = 0.0f;
    born.fadeShape = 0.5f;
    Grain unknownColour = still;
    unknownColour.colourIndex = 4;
    Grain negativeColour = still;
    negativeColour.colourIndex = -1;
    Grain unfinished = still;
    unfinished.pan = std::nanf("");
    Grain sizeless = still;
    sizeless.size = 0.0f;
    const Case drawNothing[] = {
        {"a grain at the start of its fade", born},
        {"a colour index past the four colours", unknownColour},
        {"a negative colour index", negativeColour},
        {"a position that is not a number", unfinished},
        {"no size", sizeless},
    };
    for (const auto& c : drawNothing)
        EXPECT_FALSE(grains.streakOf(c.grain).has_value()) << c.what;
}

// A grain display built the way the editor builds it, over a made-up engine that publishes two
// grain records.
class GranulizerViewTest : public testing::Test
{
protected:
    GranulizerViewTest()
    {
        container = build("Grains");
        container->attach(processor.parameters);
        window.addAndMakeVisible(*container);
        container->setBounds(10, 10, 300, 200);
    }

    std::unique_ptr<GranulizerViewContainer> build(const std::string& id)
    {
        ContainerBuilder builder;
        auto* entry =
            processor.kernel->getParameterList()->parameters().at(static_cast<std::size_t>(processor.indexOf(id)));
        auto built = builder.build(entry, "Grains", ContainerKind::granulizer, {}, {}, {});
        return std::unique_ptr<GranulizerViewContainer>(dynamic_cast<GranulizerViewContainer*>(built.release()));
    }

    void publish(const std::vector<Grain>& grains)
    {
        processor.setLiveValues(processor.indexOf("Grains"), liveCellsOf(grains));
    }

    gallery::GalleryProcessor processor{{gallery::editorEntry("Grains", std::vector<float>(2 * Grain::cellCount)),
                                         gallery::editorEntry("Partial", std::vector<float>(Grain::cellCount + 5))}};
    EditorWindow window{692, 330};
    std::unique_ptr<GranulizerViewContainer> container;
};

TEST_F(GranulizerViewTest, GrainsAreDrawnWhereTheirLiveValuesSay)
{
    publish({grainAt(0.5f, 0.5f, 3), grainAt(-0.5f, 0.9f, 0)});
    container->update();
    auto& grains = *container->grains;
    ASSERT_EQ(grains.grains.size(), 2u);
    EXPECT_EQ(grains.getBounds(), container->getContentBounds());

    const auto image = snapshotOf(grains);
    const float w = static_cast<float>(grains.getWidth());
    const float h = static_cast<float>(grains.getHeight());
    // Pan 0.5 at height 0.5: three quarters across, just above the middle, in the fourth colour.
    const auto first = image.getPixelAt(static_cast<int>(0.75f * w), static_cast<int>(0.45f * h));
    EXPECT_EQ(first, juce::Colour(0xff00b8f8));
    // Pan -0.5 at height 0.9: a quarter across, high up, in the first colour.
    const float y = (1.0f - ((0.4f * 0.2f + 0.01f) / 0.1f + 1.0f) / 2.0f) * h;
    const auto second = image.getPixelAt(static_cast<int>(0.25f * w), static_cast<int>(y));
    EXPECT_EQ(second, juce::Colour(0xffff6759));
}

TEST_F(GranulizerViewTest, RepaintsOnlyWhenTheGrainsChange)
{
    publish({grainAt(0.5f, 0.5f, 3), grainAt(-0.5f, 0.9f, 0)});
    container->update();
    PaintCounter counter(*container->grains);
    for (int tick = 0; tick < 5; ++tick)
        container->update();
    EXPECT_EQ(counter.paintsSinceLastCall(), 0);

    publish({grainAt(0.4f, 0.5f, 3), grainAt(-0.5f, 0.9f, 0)});
    container->update();
    EXPECT_TRUE(counter.paintsSoon());
    EXPECT_FLOAT_EQ(container->grains->grains.front().pan, 0.4f);
}

// Only whole records are read: an entry of fifteen floats holds one grain.
TEST_F(GranulizerViewTest, OnlyWholeGrainRecordsAreRead)
{
    auto partial = build("Partial");
    partial->attach(processor.parameters);
    EXPECT_EQ(partial->liveGrainCount, 1u);
    partial->update();
    EXPECT_EQ(partial->grains->grains.size(), 1u);

    // A display bound to no live floats shows no grain and keeps still.
    auto unbound = build("Grains");
    unbound->update();
    EXPECT_TRUE(unbound->grains->grains.empty());
}
} // namespace
