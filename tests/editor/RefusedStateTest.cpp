#include "EditorTestSupport.h"
#include "processor/SavedStateReader.h"
#include "support/HostStateChunk.h"
#include "support/XmlPieces.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace
{
using namespace editor_test;
using test_support::attributes;
using test_support::repeated;
using test_support::wrapStateBytes;

const std::string param = "<PARAM id=\"DryWet\" value=\"3\"/>";

// States beyond what the reader takes, each with a value that would change the sound.
const struct
{
    const char* name;
    std::string text;
} refusedStates[] = {
    {"an unknown element nested too deep",
     "<Parameters>" + param + repeated("<a>", SavedStateReader::maxNestingDepth)
         + repeated("</a>", SavedStateReader::maxNestingDepth) + "</Parameters>"},
    {"a parameter with too many attributes",
     "<Parameters><PARAM id=\"DryWet\" value=\"3\"" + attributes(SavedStateReader::maxAttributesPerElement - 1)
         + "/></Parameters>"},
    {"too many elements", "<Parameters>" + repeated(param, SavedStateReader::maxElements) + "</Parameters>"},
    {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBF<Parameters>" + param + "</Parameters>"},
};

const juce::String expectedMessage = "The saved session could not be read and was not loaded; the plug-in kept its "
                                     "current values (preset \"BRIGHT\").";

// The host restores on a thread of its own, as hosts that load a session in the background do.
void restoreOnAHostThread(ChorusProcessor& processor, const juce::MemoryBlock& chunk)
{
    std::thread host([&] { processor.setStateInformation(chunk.getData(), static_cast<int>(chunk.getSize())); });
    host.join();
}

const AlertOverlay& alertOf(ChorusEditor& editor)
{
    return *editor.getHeader().overlaysManager->alertOverlay;
}

// A session that cannot be read leaves the sound as it was, and the editor says so once, whether
// it was open at the restore or opened later.
TEST(RefusedStateFromAHostThread, TheEditorTellsOnceThatTheSessionWasNotLoaded)
{
    for (const bool openedLater : {false, true})
        for (const auto& state : refusedStates)
        {
            SCOPED_TRACE(std::string(state.name) + (openedLater ? ", editor opened later" : ", editor open"));
            ChorusProcessor processor;
            ASSERT_TRUE(processor.presetManager->selectPresetByName("Bright", true));
            const auto before = processor.parameters.copyState();
            std::unique_ptr<OpenEditor> editor;
            if (!openedLater)
                editor = std::make_unique<OpenEditor>(processor);

            restoreOnAHostThread(processor, wrapStateBytes(state.text));
            if (openedLater)
                editor = std::make_unique<OpenEditor>(processor);
            tick(**editor);

            EXPECT_TRUE(processor.parameters.copyState().isEquivalentTo(before));
            ASSERT_TRUE(alertOf(**editor).isVisible());
            EXPECT_EQ(alertOf(**editor).messageLabel.getText(), expectedMessage);

            (*editor)->getHeader().overlaysManager->showOnly(nullptr);
            tick(**editor);
            EXPECT_FALSE(alertOf(**editor).isVisible());
        }
}

// A session read whole, after a refused one, leaves nothing to tell: its values are the ones shown.
TEST(RefusedStateFromAHostThread, ASessionReadAfterARefusedOneIsNotToldAsRefused)
{
    ChorusProcessor processor;
    juce::MemoryBlock good;
    processor.getStateInformation(good);
    restoreOnAHostThread(processor, wrapStateBytes(refusedStates[0].text));
    restoreOnAHostThread(processor, good);

    OpenEditor editor(processor);
    tick(*editor);
    EXPECT_FALSE(alertOf(*editor).isVisible());
}
} // namespace
