/*
 * Checks the kinds gallery three ways: every kind the container table can build has a gallery row,
 * every row's description builds a container that its page lays out at a nonzero size, and every
 * page renders to a screenshot both normal and dimmed, with the two pictures visibly different.
 */
#include "../DesignTestSupport.h"
#include "../Screenshots.h"
#include "KindsGallery.h"
#include "ui/framework/design/ContainerKind.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using namespace gallery;

// Collects the distinct kind numbers across all groups, so a kind used by several rows counts
// once.
std::set<int> kindsInTheGallery()
{
    std::set<int> kinds;
    for (const auto& group : galleryGroups())
        for (const auto& row : group.kinds)
            kinds.insert(row.kind);
    return kinds;
}

// A kind whose class exists and has no row would go unseen.
TEST(KindsGalleryTest, EveryKindWithAClassHasARow)
{
    const auto shown = kindsInTheGallery();
    for (const auto& entry : ContainerKind::table())
    {
        // A table entry without a maker has no class to show, so it needs no row.
        if (entry.make != nullptr)
        {
            EXPECT_TRUE(shown.contains(entry.kind)) << "kind " << entry.kind << " (" << entry.className
                                                    << ") has no row in tests/ui/gallery/GalleryRows.cpp";
        }
    }
}

// Each row's description builds its control, which its section takes and lays out.
TEST(KindsGalleryTest, EveryRowBuildsAPlacedControl)
{
    KindsGallery gallery;
    for (const auto& error : ui_test::findDesignErrors(gallery.design, *gallery.processor.kernel->getParameterList()))
        ADD_FAILURE() << error;

    for (const auto& page : gallery.pages())
    {
        // Only the shown page is in the window, so each page is shown before its containers are
        // checked for being visible and sized.
        gallery.show(page);
        for (const auto& placed : page.kinds)
        {
            const auto* container = gallery.containerAt(placed.index);
            ASSERT_NE(container, nullptr) << "kind " << placed.row->kind << " on page " << page.slug;
            EXPECT_TRUE(container->isShowing()) << "kind " << placed.row->kind;
            EXPECT_GT(container->getWidth(), 0) << "kind " << placed.row->kind;
            EXPECT_GT(container->getHeight(), 0) << "kind " << placed.row->kind;
        }
    }
}

TEST(KindsGalleryTest, RendersEveryPageNormalAndDimmed)
{
    KindsGallery gallery;
    ASSERT_FALSE(gallery.pages().empty());
    for (const auto& page : gallery.pages())
    {
        // Both renders show the same page, so the two images have the same size and can be
        // compared pixel by pixel.
        const auto normal = gallery.render(page, false);
        const auto dimmed = gallery.render(page, true);
        for (const auto& [image, name] : {std::pair{normal, "kinds-" + page.slug},
                                          std::pair{dimmed, "kinds-" + page.slug + "-dimmed"}})
        {
            const auto file = ui_test::writeScreenshot(image, name);
            ASSERT_TRUE(file.existsAsFile()) << name;
            EXPECT_GT(file.getSize(), 5000) << name;
        }
        // Dimming shows: the two pictures differ.
        int differing = 0;
        // Compares every second pixel in each direction, a quarter of the picture, and wants more
        // than 100 of those to differ.
        for (int y = 0; y < normal.getHeight(); y += 2)
            for (int x = 0; x < normal.getWidth(); x += 2)
                differing += normal.getPixelAt(x, y) != dimmed.getPixelAt(x, y) ? 1 : 0;
        EXPECT_GT(differing, 100) << page.slug;
    }
}
} // namespace
