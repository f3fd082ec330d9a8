#include "HostingFixture.h"
#include "support/ChildRole.h"
#include "support/PathsAboveTheRoot.h"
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

// Everything below the folder, hidden entries too (a ".config" of a home read as "."), by its path
// from there.
juce::StringArray everythingBelow(const juce::File& folder)
{
    juce::StringArray made;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFilesAndDirectories))
        made.add(entry.getFile().getRelativePathFrom(folder));
    made.sort(false);
    return made;
}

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
        const auto made = everythingBelow(working.get());
        EXPECT_TRUE(made.isEmpty()) << made.joinIntoString(", ");
    }
}

// A HOME that climbs above the root ("/../home/user", a path joined to a stray ".."): the root's
// ".." is the root, as the system resolves it, so the plug-in's folders are made in the folder the
// path names from there, never in the host's working folder or beside it. Each path resolves to a
// temporary folder, and the working folder lies in one, so that no run makes a folder anywhere
// else, whether the path is read from the working folder or from its parent.
TEST(HostedHome, AHomeThatClimbsAboveTheRootIsTheFolderTheSystemResolves)
{
    const TemporaryFolder homes("zefrin-host-climbing-homes");
    const auto climbingToHomes = pathsClimbingAboveTheRootTo(homes.get().getFullPathName().toStdString());
    for (std::size_t row = 0; row < climbingToHomes.size(); ++row)
    {
        // A home of its own for each row, so that what one run made hides nothing of the next.
        const auto home = homes.get().getChildFile(juce::String(row));
        ASSERT_TRUE(home.createDirectory().wasOk());
        const auto climbingHome = climbingToHomes[row] + "/" + std::to_string(row);
        SCOPED_TRACE("HOME=\"" + climbingHome + "\"");
        const TemporaryFolder aroundWorking("zefrin-host-around-working-folder");
        const auto working = aroundWorking.get().getChildFile("working");
        ASSERT_TRUE(working.createDirectory().wasOk());

        const auto ended = hostsWithHome.run({working.getFullPathName().toStdString(), climbingHome});

        EXPECT_EQ(ended.exitStatus, 0);
        EXPECT_EQ(everythingBelow(aroundWorking.get()).joinIntoString(", ").toStdString(), "working");
        const auto madeInHome = everythingBelow(home);
        EXPECT_TRUE(madeInHome.contains("Documents/ZEFRIN/ZEFRIN Chorus")) << madeInHome.joinIntoString(", ");
    }
}
} // namespace
