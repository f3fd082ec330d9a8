#pragma once

#include <juce_core/juce_core.h>

#include <unistd.h>

// A fresh folder under the system's temporary folder, removed with its content. The name holds
// the process id and a random part: ctest runs tests in parallel processes, and a name that is
// merely "not there yet" can be picked by two of them at once.
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const juce::String& prefix = "zefrin-test")
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile(prefix + "-" + juce::String(getpid()) + "-"
                                   + juce::String::toHexString(juce::Random().nextInt64())))
    {
        folder.createDirectory();
    }
    ~TemporaryFolder() { folder.deleteRecursively(); }

    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};

// Every name in the folder, hidden ones included, sorted: what a failed write left behind.
inline juce::StringArray namesIn(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& child :
         folder.findChildFiles(juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        names.add(child.getFileName());
    names.sort(false);
    return names;
}
