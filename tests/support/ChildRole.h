#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support
{
// A part that a second process plays in a test: killed while it writes, running as another user,
// without a capability. The test program is started again to play it (a fresh process, never a
// fork of the running tests, whose other threads may hold a lock the copy would wait on for
// ever). Define a role once, at namespace scope, so that the fresh program knows it too:
//
//     const test_support::ChildRole savesAPreset("saves a preset", [](const auto& arguments) {
//         ...
//         return 0;
//     });
//     const auto ended = savesAPreset.run({folder.getFullPathName().toStdString()});
//
// The child inherits the environment (HOME, DISPLAY) and the standard error stream of the test;
// what it writes on its standard output comes back to the test. The child has no message loop
// and no tests of its own: a role makes what it needs.
class ChildRole
{
public:
    // The role's body gets the arguments run() passed and answers the child's exit status.
    using Play = std::function<int(const std::vector<std::string>& arguments)>;

    ChildRole(std::string name, Play play);

    struct Ending
    {
        // The body's answer, or -1 when the child ended any other way (killed by a signal) or
        // could not be started.
        int exitStatus = -1;
        std::string output;
    };

    // Starts the test program again to play this role, and waits for it to end.
    Ending run(const std::vector<std::string>& arguments = {}) const;

private:
    std::string name;
};

// For the test program's main(), first of all: when the program was started to play a role,
// plays it and answers its exit status; otherwise answers nothing and the tests run.
std::optional<int> playChildRoleAskedFor(int argc, char** argv);
} // namespace test_support
