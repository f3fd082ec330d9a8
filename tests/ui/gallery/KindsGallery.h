#pragma once

#include "../UITestSupport.h"
#include "GalleryProcessor.h"
#include "GalleryRows.h"
#include "ui/framework/design/ContainerBuilder.h"
#include "ui/framework/design/DesignContainers.h"
#include "ui/framework/design/PluginDesign.h"
#include "ui/framework/layout/Page.h"
#include "ui/framework/layout/Section.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gallery
{
// The gallery as a product's design: a page per group that has kinds, a small section per kind
// titled with the kind's number, and one control description per row, keyed by the row's main
// parameter. Sections are packed into page rows of equal height, tallest first.
class GalleryDesign : public PluginDesign
{
public:
    static constexpr float pageColumns = 8.0f;

    struct PlacedKind
    {
        const GalleryKind* row = nullptr;
        int index = -1;
    };

    struct GalleryPage
    {
        std::string slug;
        Page* page = nullptr;
        std::vector<PlacedKind> kinds;
    };

    GalleryDesign(std::vector<GalleryGroup> groupRows, const GalleryProcessor& processor) : groups(std::move(groupRows))
    {
        for (const auto& group : groups)
            if (!group.kinds.empty())
                addPage(group, processor);
    }

    ~GalleryDesign() override
    {
        galleryPages.clear();
        ownedPages.clear();
        sections.clear();
    }

    std::vector<Page*> getPages() override
    {
        std::vector<Page*> shown;
        for (const auto& page : ownedPages)
            shown.push_back(page.get());
        return shown;
    }

    std::map<int, ControlDescription> getControlDescriptions() override { return descriptions; }

    const std::vector<GalleryPage>& getGalleryPages() const { return galleryPages; }

private:
    void addPage(const GalleryGroup& group, const GalleryProcessor& processor)
    {
        static const std::array palette{juce::Colour(0xff00b8f8), juce::Colour(0xff54bd61), juce::Colour(0xffffa600),
                                        juce::Colour(0xff977be4), juce::Colour(0xff808080)};
        GalleryPage galleryPage{group.slug, nullptr, {}};
        std::vector<const GalleryKind*> order;
        for (const auto& row : group.kinds)
            order.push_back(&row);
        std::stable_sort(order.begin(), order.end(),
                         [](const GalleryKind* a, const GalleryKind* b) { return a->cell.rows > b->cell.rows; });

        std::vector<PageEntry> entries;
        int pageRow = 0;
        float rowWidth = 0.0f;
        float rowHeight = 0.0f;
        for (const auto* row : order)
        {
            const int index = processor.indexOf(row->parameter);
            std::vector<int> extras;
            for (const auto& extra : row->extras)
                extras.push_back(processor.indexOf(extra));
            descriptions[index] = ControlDescription(row->title, row->kind, extras, row->options, {false, false},
                                                     row->values);

            const auto colour = palette[galleryPage.kinds.size() % palette.size()];
            auto& section = sections.emplace_back(std::make_unique<Section>(
                std::vector<SectionColumn>{{{SectionCell{index, 1.0f, 0.0f, 1.0f, {}}}, 1.0f}},
                "Kind " + std::to_string(row->kind), colour));

            const bool startsRow = !entries.empty() &&
                                   (rowWidth + row->cell.columns > pageColumns || row->cell.rows != rowHeight);
            if (startsRow)
            {
                ++pageRow;
                rowWidth = 0.0f;
            }
            rowWidth += row->cell.columns;
            rowHeight = row->cell.rows;
            entries.push_back({section.get(), row->cell.columns, pageRow, row->cell.rows, 0});
            galleryPage.kinds.push_back({row, index});
        }
        galleryPage.page = ownedPages.emplace_back(std::make_unique<Page>(std::move(entries), group.title)).get();
        galleryPages.push_back(std::move(galleryPage));
    }

    // The rows the pages point into.
    const std::vector<GalleryGroup> groups;
    std::map<int, ControlDescription> descriptions;
    std::vector<std::unique_ptr<Section>> sections;
    std::vector<std::unique_ptr<Page>> ownedPages;
    std::vector<GalleryPage> galleryPages;
};

// Every built kind on the gallery's pages, made the way the editor makes its controls: the
// design's descriptions through the container builder, bound to the made-up processor and placed
// in their sections. Pages render one at a time into a window at the chorus editor's scale.
class KindsGallery
{
public:
    // Pixels of one gallery unit at the chorus editor's height.
    static constexpr int editorHeight = 330;
    static constexpr int unitWidth = 104;
    static constexpr int unitHeight = 128;

    KindsGallery() : window(unitWidth, unitHeight), design(galleryGroups(), processor)
    {
        design.createComponents("Gal");
        ContainerBuilder builder;
        built = std::make_unique<DesignContainers>(design.controls, processor.kernel->getParameterList()->parameters(),
                                                   builder);
        built->install(design, &delegate, processor.parameters);
        for (const auto& page : design.getGalleryPages())
            for (const auto& placed : page.kinds)
                if (auto* container = containerAt(placed.index); container != nullptr && placed.row->touch != nullptr)
                    placed.row->touch(*container, processor);
    }

    const std::vector<GalleryDesign::GalleryPage>& pages() const { return design.getGalleryPages(); }

    UIContainer* containerAt(int index) const
    {
        const auto found = built->containers.find(index);
        return found != built->containers.end() ? found->second.get() : nullptr;
    }

    // Shows the page alone in the window at its packed size.
    void show(const GalleryDesign::GalleryPage& shown)
    {
        for (const auto& page : pages())
            if (page.page != shown.page)
                window.removeChildComponent(page.page);
        const auto& page = *shown.page;
        const int width = static_cast<int>(page.maxRowWidth * static_cast<float>(unitWidth));
        const int height = static_cast<int>(page.totalHeight * static_cast<float>(unitHeight));
        window.setSize(width + 2 * border, height + 2 * border);
        window.addAndMakeVisible(*shown.page);
        shown.page->setBounds(border, border, width, height);
    }

    // One tick of the editor's timer: titles recoloured, live controls updated.
    void tick()
    {
        for (const auto& [index, container] : built->containers)
        {
            container->refreshTitleColour();
            if (container->hasLiveValues)
                container->update();
        }
    }

    void setAllDimmed(bool dimmed)
    {
        for (const auto& [index, container] : built->containers)
            container->setDimmed(dimmed);
        tick();
    }

    juce::Image render(const GalleryDesign::GalleryPage& page, bool dimmed)
    {
        show(page);
        setAllDimmed(dimmed);
        return window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f);
    }

    GalleryProcessor processor{galleryParameters()};

private:
    static constexpr int border = 8;

    // Metrics of the chorus editor at its own height, whatever the page's size.
    class Window : public ui_test::EditorWindow
    {
    public:
        Window(int width, int height) : EditorWindow(width, height)
        {
            metrics.writeFirstLayout(static_cast<float>(editorHeight), false, false);
            metrics.currentHeight = static_cast<float>(editorHeight);
        }
    };

public:
    Window window;
    ui_test::RecordingDelegate delegate;
    GalleryDesign design;
    std::unique_ptr<DesignContainers> built;
};
} // namespace gallery
