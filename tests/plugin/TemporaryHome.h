#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>
#include <unistd.h>

// Points HOME at a fresh folder for the life of the program, so processors made by tests and
// benchmarks keep their settings file and preset folders away from the real user's.
class TemporaryHome
{
public:
    TemporaryHome()
        // Unique per process: ctest runs tests in parallel processes.
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("zefrin-test-home-" + juce::String(getpid()) + "-"
                                   + juce::String::toHexString(juce::Random().nextInt64())))
    {
        folder.createDirectory();
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~TemporaryHome() { folder.deleteRecursively(); }

    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    const juce::File& get() const { return folder; }

private:
    juce::File folder;
};
