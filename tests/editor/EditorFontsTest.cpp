#include "EditorTestSupport.h"
#include "support/ChildRole.h"
#include "support/UserFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The framework lists fonts once per process, from the folders JUCE_FONT_PATH names when it is
// set, split at ';' and ','. A fresh program with the path given opens the editor, and names the
// user's font families it found.
const test_support::ChildRole opensTheEditorWithFontPath("open the editor with a font path", [](const auto& arguments) {
    setenv("JUCE_FONT_PATH", arguments.at(0).c_str(), 1);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::StringArray found;
    {
        ChorusProcessor processor;
        OpenEditor editor(processor);
        if (!editor->createComponentSnapshot(editor->getLocalBounds()).isValid())
            return 1;
        for (const auto& family : juce::Font::findAllTypefaceNames())
            if (family.startsWith(test_support::userFontFamily))
                found.add(family);
    }
    std::fputs(found.joinIntoString(",").toRawUTF8(), stdout);
    return 0;
});

// A font path from outside, with bytes that are no text: a stray continuation byte that decodes
// as a separator after a character it does not belong to, a lone lead byte at the end.
TEST(EditorFontsTest, OpensWhenTheFontPathHoldsBytesThatAreNotText)
{
    const auto fontFolder = juce::File::getSpecialLocation(juce::File::userHomeDirectory).getChildFile(".fonts");
    const auto fontPath = "\xc1\x81\xbb" + fontFolder.getFullPathName().toStdString() + ";\xf0";
    const auto ended = opensTheEditorWithFontPath.run({fontPath});
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_NE(ended.output.find(test_support::userFontFamily.toStdString()), std::string::npos) << ended.output;
}
} // namespace
