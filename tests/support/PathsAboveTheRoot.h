#pragma once

#include <string>
#include <vector>

// Paths from the root that climb above it on their way to the absolute path given, which the
// system resolves to that path (the root's ".." is the root): from the root itself, more than one
// step, and from the path's own end, one step more than it is deep. When the path given is a
// folder's, every folder they pass exists, so the system resolves them as they are written.
inline std::vector<std::string> pathsClimbingAboveTheRootTo(const std::string& absolutePath)
{
    std::string upToTheRoot;
    for (const auto character : absolutePath)
        if (character == '/')
            upToTheRoot += "/..";
    return {"/.." + absolutePath, "/../.." + absolutePath, absolutePath + upToTheRoot + "/.." + absolutePath};
}
