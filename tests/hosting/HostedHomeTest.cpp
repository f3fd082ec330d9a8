#include "HostingFixture.h"
#include "support/ChildRole.h"
#include "support/TemporaryFolder.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

namespace
{
// A host started from the working folder given, with HOME as given: makes an instance of the
// built plug-in, plays audio through it, opens and closes its editor, and closes it (which
// stores the favourites).
const test_support::ChildRole hostsWithHome("host the plug-in with a home", [](const auto& arguments) {
    if (::chdir(arguments.at(0).c_str()) != 0)
        return 2;
    setenv("HOME", arguments.at(1).c_str(), 1);
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    juce::String error;
    auto plugin = HostedPlugin::load(builtBundle(), 48000.0, 512, error);
    if (plugin == nullptr)
        return 3;
    auto audio = testTone(4800);
    plugin->render(audio, 512);
    if (!allFinite(audio) || audio.getMagnitude(0, 0, audio.getNumSamples()) < 0.01f)
        return 4;
    {
        const std::unique_ptr<juce::AudioProcessorEditor> editor(plugin->processor().createEditorIfNeeded());
        if (editor == nullptr || !editor->createComponentSnapshot(editor->getLocalBounds()).isValid())
            return 5;
        editor->processor.editorBeingDeleted(editor.get());
    }
    plugin.reset();
    return 0;
});

// A HOME that does not start at the root (a unit file's "HOME=~", a container's "ENV HOME ~", a
// relative path): the host keeps running, and nothing is made in its working folder, nor
// anywhere a "~" would be read as a folder.
TEST(HostedHome, AHomeThatIsNoAbsolutePathMakesNothingAndNeverEndsTheHost)
{
    for (const std::string home : {"~", "~/x", ".", "rel/home", "./x", "~nosuchuser", ""})
    {
        SCOPED_TRACE("HOME=\"" + home + "\"");
        const TemporaryFolder working("zefrin-host-working-folder");
        const auto ended = hostsWithHome.run({working.get().getFullPathName().toStdString(), home});
        EXPECT_EQ(ended.exitStatus, 0);
        juce::StringArray made;
        // Hidden entries too (a ".config" of a home read as ".").
        for (const auto& entry : juce::RangedDirectoryIterator(working.get(), true, "*", juce::File::findFilesAndDirectories))
            made.add(entry.getFile().getRelativePathFrom(working.get()));
        EXPECT_TRUE(made.isEmpty()) << made.joinIntoString(", ");
    }
}
} // namespace
