#include "EditorTestSupport.h"
#include "support/UserFonts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using namespace editor_test;

// The test program fills the user's font folder with files named in other encodings before the
// framework lists the fonts: the editor opens, lays out and draws, and those fonts are listed.
TEST(EditorFontsTest, OpensWhenTheUserFontFolderHoldsNamesThatAreNotText)
{
    const auto fontFolder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".fonts");
    ASSERT_EQ(static_cast<std::size_t>(fontFolder.getNumberOfChildFiles(juce::File::findFiles)),
              test_support::fontFileNamesThatAreNotText().size());

    ChorusProcessor processor;
    OpenEditor editor(processor);
    const auto picture = editor->createComponentSnapshot(editor->getLocalBounds());
    EXPECT_TRUE(picture.isValid());

    const auto families = juce::Font::findAllTypefaceNames();
    EXPECT_TRUE(std::any_of(families.begin(), families.end(), [](const juce::String& family) {
        return family.startsWith(test_support::userFontFamily);
    })) << families.joinIntoString(", ");
}
} // namespace
