/*
 * Opens the real editor of a real ChorusProcessor at chosen sizes through ChorusPage and checks
 * ChorusDesign end to end. Tests cover its fixed description and logo, the findDesignErrors
 * self-check on a sound and a broken design, the split of the page into INPUT, CHORUS and MIX
 * sections, each control's cell, a screenshot, and the rule that dims the delay-lines offset. Page
 * tests run at two scales, and each ChorusPage ticks once before any check reads it.
 */
#include "DesignTestSupport.h"
#include "Screenshots.h"
#include "editor/EditorTestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/chorus/ChorusDesign.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;

// The chorus page as the chorus editor shows it: the real editor of a real processor, opened at
// the given size in a window, with its own rules and tick.
class ChorusPage
{
public:
    ChorusPage(int editorWidth, int editorHeight)
    {
        // The size goes onto the processor before the editor is created from it.
        processor.editorSizeKnown = true;
        processor.editorWidth = static_cast<float>(editorWidth);
        processor.editorHeight = static_cast<float>(editorHeight);
        editor = std::make_unique<editor_test::OpenEditor>(processor);
        // A design that is not a ChorusDesign makes this reference cast throw std::bad_cast,
        // ending the test.
        design = &dynamic_cast<ChorusDesign&>(get().getDesign());
        if (auto* oscilloscope = get().oscilloscope)
        {
            // A still picture, the same on every run.
            oscilloscope->curves->paused = true;
            oscilloscope->curves->elapsedMs = 900.0f;
        }
        get().tick();
    }

    // editor holds an OpenEditor, and dereferencing that yields the ChorusEditor.
    ChorusEditor& get() const { return **editor; }
    const ContainerMap& containers() const { return get().containers; }
    juce::Image snapshot() const { return get().createComponentSnapshot(get().getLocalBounds(), true, 1.0f); }

    // The containers among a section's children.
    static std::vector<UIContainer*> containersIn(const Section& section)
    {
        std::vector<UIContainer*> found;
        // Only direct children are searched; a container nested deeper is not counted.
        for (auto* child : section.getChildren())
            if (auto* container = dynamic_cast<UIContainer*>(child))
                found.push_back(container);
        return found;
    }

    // Declared before editor, so the editor is destroyed first while its processor still exists;
    // design points into the editor and owns nothing.
    ChorusProcessor processor;
    std::unique_ptr<editor_test::OpenEditor> editor;
    ChorusDesign* design = nullptr;
};

TEST(ChorusDesignTest, SelfCheckFindsNoDesignErrors)
{
    ChorusDesign design;
    ChorusParameterList parameters;
    const auto errors = findDesignErrors(design, parameters);
    // Each error becomes its own failure, so the report lists them all.
    for (const auto& error : errors)
        ADD_FAILURE() << error;
    // The test frees delayLinesRule itself once done with the design, as the other design tests
    // do.
    delete design.delayLinesRule;
}

// The check itself catches the mistakes a design can make.
TEST(ChorusDesignTest, SelfCheckCatchesBrokenDesigns)
{
    class BrokenDesign : public ChorusDesign
    {
    public:
        // Three breakages: the filter pad loses its extra, feedback loses its description, and the
        // resonance gets a knob of its own.
        std::map<int, ControlDescription> getControlDescriptions() override
        {
            auto broken = ChorusDesign::getControlDescriptions();
            broken[cp::inputFilterFrequency].extraParameters.clear();
            broken.erase(cp::feedback);
            broken[cp::inputFilterResonance] = {"Resonance", ContainerKind::knob};
            return broken;
        }
    };
    BrokenDesign design;
    // A second page entry for the mix section adds layout mistakes on top of the broken
    // descriptions.
    design.page->entries.push_back({design.mixSection.get(), 1.0f, 1, 1.0f, 4});
    ChorusParameterList parameters;
    const auto errors = findDesignErrors(design, parameters);
    // Matches by substring, so each expectation pins only the key part of a message.
    const auto reports = [&errors](const std::string& text) {
        return std::any_of(errors.begin(), errors.end(),
                           [&text](const std::string& error) { return error.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(reports("index 3: kind 11 builds no container"));
    EXPECT_TRUE(reports("names index 9, which has no container"));
    EXPECT_TRUE(reports("index 2 is placed in no section"));
    EXPECT_TRUE(reports("row 1 is anchored to no entry"));
    EXPECT_TRUE(reports("index 0 is in two sections"));
    delete design.delayLinesRule;
}

TEST(ChorusDesignTest, DescribesTheEditorSizeAndItsControlsTheSameOnEveryCall)
{
    ChorusDesign design;
    EXPECT_EQ(design.width, 692);
    EXPECT_EQ(design.height, 330);
    EXPECT_FLOAT_EQ(design.minScale, 0.8f);
    EXPECT_FLOAT_EQ(design.maxScale, 1.5f);
    EXPECT_EQ(design.getRefreshRate(), 60);
    EXPECT_TRUE(design.getVisibilitySwitches().empty());

    const auto controls = design.getControlDescriptions();
    // Two calls must give equal maps, so nothing in the description depends on earlier calls.
    EXPECT_EQ(controls, design.getControlDescriptions());
    EXPECT_EQ(controls.size(), 14u);
    // The resonance has no control of its own; it rides on the filter pad as its one extra.
    EXPECT_EQ(controls.count(cp::inputFilterResonance), 0u);
    EXPECT_EQ(controls.at(cp::inputFilterFrequency).kind, ContainerKind::filterPad);
    EXPECT_EQ(controls.at(cp::inputFilterFrequency).extraParameters, std::vector<int>{cp::inputFilterResonance});
    EXPECT_EQ(controls.at(cp::equalDepths).options, (std::vector<std::string>{"=", "="}));
    EXPECT_EQ(controls.at(cp::inputFilterType).options, (std::vector<std::string>{"lowshelf", "hipass"}));

    const auto rules = design.getActivationRules();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_FALSE(rules[0]->anyMode);
    EXPECT_EQ(rules[0]->targets, std::vector<int>{cp::delayLinesOffset});
    delete design.delayLinesRule;
}

TEST(ChorusDesignTest, LogoIsOurArtworkAtItsViewBoxColoursAndStrokeWidth)
{
    ChorusDesign design;
    const auto* logo = design.getLogoSvg();
    ASSERT_NE(logo, nullptr);
    EXPECT_TRUE(logo->hasTagName("svg"));
    EXPECT_EQ(logo->getStringAttribute("viewBox"), "0 0 400 400");

    const auto* square = logo->getChildByName("rect");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getStringAttribute("width"), "400");
    EXPECT_EQ(square->getStringAttribute("fill"), "none");

    std::map<juce::String, int> strokes;
    for (const auto* path : logo->getChildWithTagNameIterator("path"))
    {
        EXPECT_EQ(path->getStringAttribute("fill"), "none");
        EXPECT_EQ(path->getStringAttribute("stroke-width"), "19.59");
        // Colours are lowercased before counting, so spellings that differ only in case count as
        // one.
        ++strokes[path->getStringAttribute("stroke").toLowerCase()];
    }
    EXPECT_EQ(strokes, (std::map<juce::String, int>{{"#00b8f8", 6}, {"#ffffff", 2}}));

    const auto drawable = juce::Drawable::createFromSVG(*logo);
    ASSERT_NE(drawable, nullptr);
    juce::Image image(juce::Image::ARGB, 100, 100, true);
    juce::Graphics g(image);
    // Rendered at 100 by 100, the logo must show over 100 pixels each of exact accent and exact
    // white.
    drawable->drawWithin(g, {0.0f, 0.0f, 100.0f, 100.0f}, juce::RectanglePlacement::centred, 1.0f);
    EXPECT_GT(countPixels(image, [](juce::Colour c) { return c == UIColours::accent; }), 100);
    EXPECT_GT(countPixels(image, [](juce::Colour c) { return c == juce::Colours::white; }), 100);
    // The corners stay transparent.
    EXPECT_EQ(image.getPixelAt(0, 0).getAlpha(), 0);
}

class ChorusPageTest : public testing::TestWithParam<int>
{
};

// Where each control sits: its section, its grid column and row, and its size in cells.
struct Placement
{
    // Column and row count cells from the section's top-left; columns and rows give the span.
    int index;
    const char* section;
    float column;
    float row;
    float columns;
    float rows;
};

// Fourteen placements, one per described control; the oscilloscope spans three columns and two
// rows, the filter pad two by two.
const std::vector<Placement> placements{
    {cp::inputFilterFrequency, "INPUT", 0, 0, 2, 2}, {cp::inputGain, "INPUT", 0, 2, 1, 1},
    {cp::inputFilterType, "INPUT", 1, 2, 1, 1},      {cp::delayLineCount, "CHORUS", 0, 0, 1, 1},
    {cp::delayTime, "CHORUS", 0, 1, 1, 1},           {cp::modulationRate, "CHORUS", 0, 2, 1, 1},
    {cp::oscilloscope, "CHORUS", 1, 0, 3, 2},        {cp::modulationDepthLeft, "CHORUS", 1, 2, 1, 1},
    {cp::equalDepths, "CHORUS", 2, 2, 1, 1},         {cp::modulationDepthRight, "CHORUS", 3, 2, 1, 1},
    {cp::delayLinesOffset, "CHORUS", 4, 0, 1, 1},    {cp::stereoWidth, "CHORUS", 4, 1, 1, 1},
    {cp::feedback, "CHORUS", 4, 2, 1, 1},            {cp::dryWet, "MIX", 0, 0, 1, 1},
};

Section& sectionNamed(ChorusDesign& design, const std::string& title)
{
    for (auto* section : design.getSections())
        if (section->title == title)
            return *section;
    throw std::invalid_argument(title);
}

TEST_P(ChorusPageTest, SectionsSplitThePageTwoFiveOne)
{
    // The parameter counts half-steps of scale: 2 gives the design size 692 by 330, 3 gives 1038
    // by 495.
    const int editorWidth = 692 * GetParam() / 2;
    const int editorHeight = 330 * GetParam() / 2;
    ChorusPage page(editorWidth, editorHeight);
    const auto pageBounds = page.design->page->getBounds();
    // The header takes 35 of every 360 pixels of height and the page the rest, each truncated:
    // 32.08 and 297.92 at the design size.
    const float headerHeight = 35.0f * static_cast<float>(editorHeight) / 360.0f;
    // At 1038 by 495 the header is 48.125 and the page 446.875, so the page starts at y = 48 and
    // is 446 tall.
    EXPECT_EQ(pageBounds, juce::Rectangle<int>(0, static_cast<int>(headerHeight), editorWidth,
                                               static_cast<int>(static_cast<float>(editorHeight) - headerHeight)));
    const float width = static_cast<float>(pageBounds.getWidth());
    EXPECT_EQ(page.design->inputSection->getBounds(),
              juce::Rectangle<int>(0, 0, static_cast<int>(width * 2 / 8), pageBounds.getHeight()));
    EXPECT_EQ(page.design->chorusSection->getX(), static_cast<int>(width * 2 / 8));
    EXPECT_EQ(page.design->chorusSection->getWidth(), static_cast<int>(width * 5 / 8));
    EXPECT_EQ(page.design->mixSection->getX(), static_cast<int>(width * 7 / 8));
}

TEST_P(ChorusPageTest, EveryControlSitsInItsCell)
{
    ChorusPage page(692 * GetParam() / 2, 330 * GetParam() / 2);
    for (const auto& placement : placements)
    {
        auto& section = sectionNamed(*page.design, placement.section);
        // A missing container is reported and skipped, so at() cannot throw and the other
        // placements are still checked.
        if (page.containers().count(placement.index) != 1)
        {
            ADD_FAILURE() << "no container for index " << placement.index;
            continue;
        }
        const auto* container = page.containers().at(placement.index);
        ASSERT_EQ(container->getParentComponent(), &section) << placement.index;

        const auto content = section.content.toFloat();
        // Columns split the content evenly; rows share what is left under the title.
        const float columnWidth = content.getWidth() / static_cast<float>(section.columns.size());
        // INPUT and CHORUS are three rows tall; MIX holds one cell of one row.
        const float rowCount = section.title == "MIX" ? 1.0f : 3.0f;
        const float rowHeight = (content.getHeight() - section.titleHeight) / rowCount;
        const float top = content.getY() + section.titleHeight;
        const auto bounds = container->getBounds();
        EXPECT_NEAR(bounds.getX(), content.getX() + placement.column * columnWidth, 1.0) << placement.index;
        EXPECT_NEAR(bounds.getY(), top + placement.row * rowHeight, 1.0) << placement.index;
        // Each container spans its cells plus one pixel, within a tolerance of one.
        EXPECT_NEAR(bounds.getWidth(), placement.columns * columnWidth + 1.0f, 1.0) << placement.index;
        EXPECT_NEAR(bounds.getHeight(), placement.rows * rowHeight + 1.0f, 1.0) << placement.index;
        EXPECT_TRUE(container->isVisible()) << placement.index;
    }
}

TEST_P(ChorusPageTest, WholePageRendersWithEveryControlOnceInItsSection)
{
    const int editorWidth = 692 * GetParam() / 2;
    const int editorHeight = 330 * GetParam() / 2;
    ChorusPage page(editorWidth, editorHeight);

    std::map<int, int> found;
    std::map<int, std::string> foundIn;
    // Containers are found by walking the sections, so one placed outside every section is missed.
    for (auto* section : page.design->getSections())
        for (auto* container : ChorusPage::containersIn(*section))
        {
            ASSERT_NE(container->parameter, nullptr);
            ++found[container->parameter->index];
            foundIn[container->parameter->index] = section->title;
            EXPECT_EQ(container->accentColour, section->colour) << container->parameter->id;
            // Shrinking by one pixel allows for the extra pixel each container takes beyond its
            // cells.
            EXPECT_TRUE(section->getLocalBounds().contains(container->getBounds().reduced(1)))
                << container->parameter->id;
        }
    for (const auto& placement : placements)
    {
        EXPECT_EQ(found[placement.index], 1) << "index " << placement.index;
        EXPECT_EQ(foundIn[placement.index], placement.section) << "index " << placement.index;
    }
    EXPECT_EQ(found.count(cp::inputFilterResonance), 0u);
    // Fourteen indices: every placed control and nothing else.
    EXPECT_EQ(found.size(), 14u);

    const auto image = page.snapshot();
    // The file is named by size, such as chorus-page-692x330.
    EXPECT_TRUE(writeScreenshot(image, "chorus-page-" + juce::String(editorWidth) + "x" + juce::String(editorHeight))
                    .existsAsFile());
    // Each section's colour shows at its top, behind its title.
    for (auto* section : page.design->getSections())
    {
        // Label bounds are relative to the section and the section's to the page; adding both
        // offsets and the page's position puts the title area into the snapshot's coordinates.
        const auto titleArea = section->titleLabel->getBounds() + section->getBounds().getPosition() +
                               page.design->page->getPosition();
        // The section colour must show almost opaque there.
        EXPECT_GT(largestAlphaOf(image.getClippedImage(titleArea), section->colour), 0xf0) << section->title;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ChorusPageTest, testing::Values(2, 3),
                         [](const testing::TestParamInfo<int>& scale) {
                             // 2 is the design size and 3 is one and a half times it.
                             return scale.param == 2 ? "Base" : "OneAndAHalf";
                         });

struct LineCountCase
{
    float delayLines;
    bool offsetDimmed;
};

class DelayLinesRuleTest : public testing::TestWithParam<LineCountCase>
{
};

TEST_P(DelayLinesRuleTest, OffsetIsDimmedWhileOneDelayLinePlays)
{
    ChorusPage page(692, 330);
    // The count goes onto the processor, readRuleValues brings it into the editor, and tick then
    // applies the rule; in that order.
    automate(page.processor, cp::delayLineCount, GetParam().delayLines);
    page.get().readRuleValues();
    page.get().tick();

    auto* offset = page.containers().at(cp::delayLinesOffset);
    EXPECT_EQ(offset->dimmed, GetParam().offsetDimmed);
    // A dimmed title is white at alpha 0x66.
    EXPECT_EQ(offset->titleLabel->findColour(juce::Label::textColourId),
              GetParam().offsetDimmed ? juce::Colour(0x66ffffff) : juce::Colour(0xffffffff));
    // Only the offset follows the rule.
    EXPECT_FALSE(page.containers().at(cp::stereoWidth)->dimmed);
}

// Only a single delay line dims the offset; two to four leave it lit.
INSTANTIATE_TEST_SUITE_P(LineCounts, DelayLinesRuleTest,
                         testing::Values(LineCountCase{1.0f, true}, LineCountCase{2.0f, false},
                                         LineCountCase{3.0f, false}, LineCountCase{4.0f, false}));
} // namespace
