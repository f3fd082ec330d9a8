#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The framework takes ".." out of a path as text. At the root it stays at the root, as the system
// resolves it: a path from the root never becomes one the framework reads from the working
// folder, however it is made (written whole, or a child's path joined to a folder).
TEST(PathAboveTheRootTest, TheRootsParentIsTheRoot)
{
    struct Written
    {
        const char* path;
        const char* resolved;
    };
    for (const auto& c : std::vector<Written>{{"/../x", "/x"},
                                              {"/../../x", "/x"},
                                              {"/a/../../b", "/b"},
                                              {"/a/b/../../../c/./d", "/c/d"},
                                              {"//../x", "/x"},
                                              {"/../", "/"},
                                              {"/./../.", "/"},
                                              {"/a/../.", "/"},
                                              {"/a/..//../", "/"}})
        EXPECT_EQ(juce::File(c.path).getFullPathName().toStdString(), c.resolved) << c.path;

    struct Joined
    {
        const char* folder;
        const char* child;
        const char* resolved;
    };
    for (const auto& c : std::vector<Joined>{{"/..", "x", "/x"},
                                             {"/", "a/../../x", "/x"},
                                             {"/a", "b/../../../x/..", "/"}})
        EXPECT_EQ(juce::File(c.folder).getChildFile(c.child).getFullPathName().toStdString(), c.resolved)
            << c.folder << " joined to " << c.child;
}
} // namespace
