#include "editor/Editor.h"
#include "ui/gallery/KindsGallery.h"
#include "ui/framework/containers/DropdownListContainer.h"
#include "ui/framework/layout/Section.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace gallery;

std::vector<juce::Colour> itemColoursOf(const DropdownListContainer& dropdown)
{
    std::vector<juce::Colour> colours;
    for (juce::PopupMenu::MenuItemIterator item(*dropdown.comboBox->getRootMenu()); item.next();)
        colours.push_back(item.getItem().colour);
    return colours;
}

juce::StringArray itemTextsOf(const DropdownListContainer& dropdown)
{
    juce::StringArray texts;
    for (juce::PopupMenu::MenuItemIterator item(*dropdown.comboBox->getRootMenu()); item.next();)
        texts.add(item.getItem().text);
    return texts;
}

// The gallery's design opened in the real editor, as a product with a modulation-target list
// would open it: "ModTarget" lists its choices "None", "Level", "Cutoff" and "PhaserDepth", each
// linked to the parameter of that name.
class LinkedDropdownTest : public testing::Test
{
protected:
    LinkedDropdownTest()
    {
        auto design = std::make_unique<GalleryDesign>(galleryGroups(), processor);
        design->width = 692;
        design->height = 330;
        editor = std::make_unique<Editor>(processor, std::move(design), std::make_unique<ContainerBuilder>());
    }

    DropdownListContainer& dropdown(const std::string& id) const
    {
        auto* found = dynamic_cast<DropdownListContainer*>(editor->containerAt(processor.indexOf(id)));
        if (found == nullptr)
            throw std::logic_error(id + " shows no dropdown");
        return *found;
    }

    // The colour of the section the parameter's control sits in.
    juce::Colour sectionColourOf(const std::string& id) const
    {
        auto* section = dynamic_cast<Section*>(editor->containerAt(processor.indexOf(id))->getParentComponent());
        if (section == nullptr)
            throw std::logic_error(id + " sits in no section");
        return section->colour;
    }

    GalleryProcessor processor{galleryParameters()};
    std::unique_ptr<Editor> editor;
};

TEST_F(LinkedDropdownTest, ItemsListTheChoicesInTheColoursOfTheControlsTheyLinkTo)
{
    auto& targets = dropdown("ModTarget");
    EXPECT_EQ(itemTextsOf(targets), juce::StringArray({"None", "Level", "Cutoff", "Phaser Depth"}));
    editor->tick();
    EXPECT_EQ(targets.valueLabel->getText(), "Cutoff");

    const std::vector<juce::Colour> expected{
        // "None" names no parameter: the design's colour for that name.
        juce::Colour(0xff1d1d1d),
        sectionColourOf("Level"),
        sectionColourOf("Cutoff"),
        sectionColourOf("PhaserDepth"),
    };
    // The linked controls sit in sections of other colours than the list's own.
    for (std::size_t j = 1; j < expected.size(); ++j)
        ASSERT_NE(expected[j], targets.accentColour) << j;
    ASSERT_NE(expected[1], expected[2]);
    EXPECT_TRUE(targets.useItemColours);
    EXPECT_EQ(itemColoursOf(targets), expected);
}

// The section recolouring or dimming the list fills it again: the linked colours stay, where
// a list without links takes the new accent.
TEST_F(LinkedDropdownTest, ARefillKeepsTheLinkedColours)
{
    auto& targets = dropdown("ModTarget");
    const auto linked = itemColoursOf(targets);
    auto& waves = dropdown("Waveform");
    const juce::Colour recoloured(0xffff6759);

    for (auto* list : {&targets, &waves})
    {
        list->setColour(recoloured);
        list->setDimmed(true);
        list->setDimmed(false);
    }
    EXPECT_EQ(itemColoursOf(targets), linked);
    EXPECT_EQ(itemTextsOf(targets).size(), 4);
    EXPECT_EQ(itemColoursOf(waves), std::vector<juce::Colour>(4, recoloured));

    // A choice from the host still shows, in the refilled list too.
    processor.automate("ModTarget", 1.0f);
    editor->tick();
    EXPECT_EQ(targets.valueLabel->getText(), "Level");
    EXPECT_EQ(targets.comboBox->getSelectedId(), 2);
}
} // namespace
