/*
 * Tests how a plugin design describes its editor: how names map to colours, what the base design
 * returns by default, how createComponents fills pages, controls and a header through a given
 * factory, and how placeContainer puts each control into a section. TwoPageDesign supplies a small
 * fixed layout, and HeaderStub counts the headers the factory makes and destroys. Parameterised
 * cases check when ActivationRule dims its targets, one case writes the watched value from a
 * second thread, and a last test checks VisibilitySwitch. The tests that place containers call
 * createComponents first and then read the design's public fields.
 */
#include "DesignTestSupport.h"
#include "ui/framework/design/ActivationRule.h"
#include "ui/framework/design/PluginDesign.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace
{
using namespace ui_test;

// Two pages; index 1 sits on both, index 3 is the extra parameter of index 1.
class TwoPageDesign : public PluginDesign
{
public:
    // Returns pointers to member pages, so the pages live exactly as long as the design.
    std::vector<Page*> getPages() override { return {&first, &second}; }
    std::map<int, ControlDescription> getControlDescriptions() override
    {
        // Counted so a test can see how often createComponents asks for the descriptions.
        ++descriptionCalls;
        // Index 1 is a "Pad" of kind 8 with index 3 as its extra parameter; index 2 is a "Knob" of
        // kind 2.
        return {{1, {"Pad", 8, {3}}}, {2, {"Knob", 2}}};
    }
    const juce::XmlElement* getLogoSvg() override { return &logo; }
    std::vector<juce::String> getPresetCategories() override { return {"ambient", "bass"}; }

    juce::XmlElement logo{"svg"};
    // Red lists indices 1 and 2, while green and blue list only index 1, so index 1 is on both
    // pages and twice on the first.
    Section red{{{{{1, 1.0f, 0.0f, 1.0f, {}}, {2, 1.0f, 0.0f, 1.0f, {}}}, 1.0f}}, "red", juce::Colour(0xffff0000)};
    Section blue{{{{{1, 1.0f, 0.0f, 1.0f, {}}}, 1.0f}}, "blue", juce::Colour(0xff0000ff)};
    Section green{{{{{1, 1.0f, 0.0f, 1.0f, {}}}, 1.0f}}, "green", juce::Colour(0xff00ff00)};
    // The first page puts red before green, and that order decides which of the two takes index 1.
    Page first{{{&red, 1.0f, 0, 1.0f, 0}, {&green, 1.0f, 0, 1.0f, 0}}, "first"};
    Page second{{{&blue, 1.0f, 0, 1.0f, 0}}, "second"};
    int descriptionCalls = 0;
};

// Stands in for the editor shell's header; counts how many are alive.
class HeaderStub : public juce::Component
{
public:
    // Keeps a copy of the contents, so a test can compare them with the design after
    // createComponents returns.
    explicit HeaderStub(const HeaderContents& given) : contents(given)
    {
        ++alive;
        ++made;
    }
    ~HeaderStub() override { --alive; }
    HeaderContents contents;
    // Static so the counts outlive the design; tests reset both before counting.
    static inline int alive = 0;
    static inline int made = 0;
};

// Builds HeaderStub in place of a real header, so a test can downcast design.header and read what
// it was given.
HeaderFactory stubHeaders()
{
    return [](const HeaderContents& contents) { return std::make_unique<HeaderStub>(contents); };
}

TEST(DesignDescriptionTest, ColourForNameIsBackgroundOnlyForNoneExactly)
{
    TwoPageDesign design;
    // Only the exact string "None" gives this colour; changed case, an empty string and a near
    // spelling all get the other one.
    EXPECT_EQ(design.colourForName("None"), juce::Colour(0xff1d1d1d));
    for (const char* other : {"none", "", "NONE", "Noise"})
        EXPECT_EQ(design.colourForName(other), juce::Colour(0xffeee2df)) << other;
}

TEST(DesignDescriptionTest, BaseDesignOffersNothingBeyondPagesAndControls)
{
    TwoPageDesign design;
    EXPECT_TRUE(design.getActivationRules().empty());
    EXPECT_TRUE(design.getVisibilitySwitches().empty());
    // The base design has no rules or switches, a refresh rate of 60, no images and pack info off.
    EXPECT_EQ(design.getRefreshRate(), 60);
    EXPECT_TRUE(design.getHeaderImage().isNull());
    EXPECT_TRUE(design.getAboutImage().isNull());
    EXPECT_FALSE(design.showsPackInfo());
}

TEST(DesignDescriptionTest, DefaultDescriptionShowsNoControl)
{
    const ControlDescription description;
    EXPECT_EQ(description.kind, -1);
    EXPECT_TRUE(description.title.empty());
    // A default description has two connector flags, both false.
    EXPECT_EQ(description.connectors, (std::vector<bool>{false, false}));
    EXPECT_EQ(description.colour, juce::Colour(0xff000000));
    EXPECT_EQ(description.container, nullptr);
}

TEST(DesignDescriptionTest, CreateComponentsFillsPagesControlsAndTheHeader)
{
    TwoPageDesign design;
    // "Chrs" is passed on as the header's product code, checked below.
    design.createComponents("Chrs", stubHeaders());
    EXPECT_EQ(design.pages, (std::vector<Page*>{&design.first, &design.second}));
    ASSERT_EQ(design.controls.size(), 2u);
    // Index 1's extra parameter 3 is carried from its description into the control.
    EXPECT_EQ(design.controls.at(1).extraParameters, std::vector<int>{3});

    auto* header = dynamic_cast<HeaderStub*>(design.header.get());
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->contents.logoSvg, &design.logo);
    EXPECT_EQ(header->contents.productCode, "Chrs");
    EXPECT_EQ(header->contents.presetCategories, (std::vector<juce::String>{"ambient", "bass"}));
    EXPECT_FALSE(header->contents.showsPackInfo);
}

TEST(DesignDescriptionTest, CreatingComponentsAgainReplacesAndDeletesTheHeader)
{
    HeaderStub::alive = 0;
    HeaderStub::made = 0;
    {
        TwoPageDesign design;
        design.createComponents("Chrs", stubHeaders());
        // The second call makes a new header and destroys the first, and asks for the descriptions
        // again.
        design.createComponents("Chrs", stubHeaders());
        EXPECT_EQ(HeaderStub::made, 2);
        EXPECT_EQ(HeaderStub::alive, 1);
        EXPECT_EQ(design.descriptionCalls, 2);
    }
    // Destroying the design destroys the header it still holds.
    EXPECT_EQ(HeaderStub::alive, 0);
}

TEST(DesignDescriptionTest, ContainerGoesToTheFirstListingSectionOnEachPage)
{
    EditorWindow window{400, 300};
    TwoPageDesign design;
    design.createComponents("Chrs");
    PlainContainer pad, knob;

    // placeContainer answers true for an index that some section lists.
    EXPECT_TRUE(design.placeContainer(1, &pad));
    EXPECT_TRUE(design.placeContainer(2, &knob));
    // Red before green on the first page; the second page's section is added later and keeps it.
    EXPECT_EQ(design.red.containers.count(1), 1u);
    EXPECT_EQ(design.green.containers.count(1), 0u);
    EXPECT_EQ(pad.getParentComponent(), &design.blue);
    // The later section's colour, for the index and its extra parameter.
    EXPECT_EQ(design.controls.at(1).colour, juce::Colour(0xff0000ff));
    EXPECT_EQ(design.controls.at(3).colour, juce::Colour(0xff0000ff));
    // Index 2 is listed only by red, so it takes red's colour.
    EXPECT_EQ(design.controls.at(2).colour, juce::Colour(0xffff0000));

    PlainContainer unlisted;
    // Index 7 is in no section, so the call answers false and leaves the container without a
    // parent.
    EXPECT_FALSE(design.placeContainer(7, &unlisted));
    EXPECT_EQ(unlisted.getParentComponent(), nullptr);

    // Applying gives each container its control's colour as its accent.
    design.applySectionColours();
    EXPECT_EQ(knob.accentColour, juce::Colour(0xffff0000));
    // Sections come page by page in entry order: red, green, then blue.
    EXPECT_EQ(design.getSections(), (std::vector<Section*>{&design.red, &design.green, &design.blue}));
}

// One case: whether any condition or all of them must hold, the accepted values and current value
// of each condition in the same order, and whether the targets are dimmed.
struct RuleCase
{
    bool anyMode;
    std::vector<std::vector<int>> accepted;
    std::vector<int> current;
    bool dims;
};

class ActivationRuleTest : public testing::TestWithParam<RuleCase>
{
};

TEST_P(ActivationRuleTest, DimsItsTargetsUnlessItsConditionsHold)
{
    const auto& ruleCase = GetParam();
    std::vector<ActivationCondition> conditions;
    // Condition i watches parameter i, so current needs an entry for every entry of accepted.
    for (std::size_t i = 0; i < ruleCase.accepted.size(); ++i)
        conditions.push_back({static_cast<int>(i), ruleCase.accepted[i], ruleCase.current[i]});
    // Targets are 5 and 6, but the map below holds only 5, so target 6 has no container to change.
    ActivationRule rule(conditions, {5, 6});
    rule.anyMode = ruleCase.anyMode;
    EXPECT_EQ(rule.dimsTargets(), ruleCase.dims);

    PlainContainer target;
    const ContainerMap containers{{5, &target}};
    rule.applyTo(containers);
    EXPECT_FALSE(target.dimmed) << "a rule that has not changed is not applied";
    // Marking the rule changed lets the next applyTo set the dimming and then clear the flag.
    rule.changed = true;
    rule.applyTo(containers);
    EXPECT_EQ(target.dimmed, ruleCase.dims);
    // Applying also marks the target's title for redraw.
    EXPECT_EQ(target.titleDirty, true);
    EXPECT_FALSE(rule.changed);
}

// For example, in all-mode with accepted values {2, 3, 4}, a current value of 1 or 5 dims the
// targets and 2, 3 or 4 does not.
INSTANTIATE_TEST_SUITE_P(
    Conditions, ActivationRuleTest,
    testing::Values(RuleCase{false, {{2, 3, 4}}, {1}, true}, RuleCase{false, {{2, 3, 4}}, {5}, true},
                    RuleCase{false, {{2, 3, 4}}, {2}, false}, RuleCase{false, {{2, 3, 4}}, {3}, false},
                    RuleCase{false, {{2, 3, 4}}, {4}, false},
                    // An empty list: any value but 0 in all-mode, only positive values in any-mode.
                    RuleCase{false, {{}}, {-1}, false}, RuleCase{true, {{}}, {-1}, true},
                    RuleCase{false, {{}}, {0}, true}, RuleCase{true, {{}}, {1}, false},
                    // All of them, or one of them.
                    RuleCase{false, {{1}, {1}}, {1, 0}, true}, RuleCase{true, {{1}, {1}}, {1, 0}, false},
                    RuleCase{true, {{1}, {1}}, {0, 0}, true},
                    // Without conditions: all-mode never dims, any-mode always does.
                    RuleCase{false, {}, {}, false}, RuleCase{true, {}, {}, true}));

// Host automation writes the watched value on the audio thread while the editor's timer applies
// the rule; the last value written is the one that shows.
TEST(ActivationRuleThreadsTest, LastValueWrittenDuringApplyingShows)
{
    // One condition on parameter 6 accepts 2, 3 or 4 and starts at 0; the rule dims index 7.
    ActivationRule rule({{6, {2, 3, 4}, 0}}, {7});
    PlainContainer offset;
    const ContainerMap containers{{7, &offset}};
    std::thread automation([&rule] {
        for (int i = 0; i < 20000; ++i)
        {
            // Value 1 dims and 2 does not, so what each apply shows keeps flipping; only the state
            // after the join is checked.
            rule.conditions[0].current = i % 2 == 0 ? 1 : 2;
            rule.changed = true;
        }
        // The last write is 1, outside the accepted values, so the final apply has to dim.
        rule.conditions[0].current = 1;
        rule.changed = true;
    });
    for (int i = 0; i < 2000; ++i)
        rule.applyTo(containers);
    automation.join();
    rule.applyTo(containers);
    EXPECT_TRUE(offset.dimmed);
}

TEST(VisibilitySwitchTest, ShowsOnlyTheGroupAtItsValue)
{
    PlainContainer a, b, c;
    const ContainerMap containers{{1, &a}, {2, &b}, {3, &c}};
    for (auto* container : {&a, &b, &c})
        container->setVisible(true);
    VisibilitySwitch visibility;
    // Value 0 shows the group holding index 1; value 1 shows the group holding 2 and 3.
    visibility.groups = {{1}, {2, 3}};

    visibility.current = 1;
    visibility.changed = true;
    // Value 1 shows 2 and 3 and hides 1, the index of the other group.
    visibility.applyTo(containers);
    EXPECT_FALSE(a.isVisible());
    EXPECT_TRUE(b.isVisible());
    EXPECT_TRUE(c.isVisible());
    EXPECT_FALSE(visibility.changed);

    // A value past the last group or below zero hides every container in every group.
    for (const int outside : {2, -1})
    {
        visibility.current = outside;
        visibility.changed = true;
        visibility.applyTo(containers);
        EXPECT_FALSE(a.isVisible() || b.isVisible() || c.isVisible()) << outside;
    }
}
} // namespace
