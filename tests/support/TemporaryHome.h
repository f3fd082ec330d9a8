#pragma once

#include "support/TemporaryFolder.h"

#include <cstdlib>

// Points HOME at a fresh folder for the life of the program, so processors made by tests and
// benchmarks keep their settings file and preset folders away from the real user's.
class TemporaryHome
{
public:
    TemporaryHome() { setenv("HOME", home.get().getFullPathName().toRawUTF8(), 1); }

    const juce::File& get() const { return home.get(); }

private:
    TemporaryFolder home{"zefrin-test-home"};
};
