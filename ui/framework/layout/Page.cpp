/*
 * Lays a page's sections out in rows. The constructor adopts each section as a child and
 * precomputes two totals: the widest row's sum of width weights and the sum over rows of each
 * row's smallest height weight. resized then turns every entry's weights into pixels against those
 * totals, walking the entries in order and starting each new row under an anchor entry of the
 * previous row, or under the whole previous row. A new row is noticed only when an entry's row
 * differs from the entry before it, so entries are expected grouped by row.
 */
#include "ui/framework/layout/Page.h"

#include "ui/framework/layout/Section.h"

#include <algorithm>
#include <map>

Page::Page(std::vector<PageEntry> pageEntries, std::string pageName)
    : entries(std::move(pageEntries)), name(std::move(pageName))
{
    std::map<int, float> rowWidths;
    std::map<int, float> rowHeights;
    for (const auto& entry : entries)
    {
        if (entry.section != nullptr)
            addAndMakeVisible(*entry.section);
        rowWidths[entry.row] += entry.widthWeight;
        // try_emplace stores the first entry's height weight; later entries of the same row can
        // only lower it. Example: weights 2 then 1 in row 0 leave 1 for that row.
        const auto [height, isFirstOfRow] = rowHeights.try_emplace(entry.row, entry.heightWeight);
        if (!isFirstOfRow)
            height->second = std::min(height->second, entry.heightWeight);
    }
    for (const auto& [row, width] : rowWidths)
        maxRowWidth = std::max(maxRowWidth, width);
    for (const auto& [row, height] : rowHeights)
        totalHeight += height;
}

void Page::resized()
{
    struct Placed
    {
        float x;
        float bottom;
    };
    std::vector<Placed> previousRow;
    std::vector<Placed> currentRow;
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    float x = 0.0f;
    float y = 0.0f;
    int row = 0;

    for (const auto& entry : entries)
    {
        if (entry.row != row)
        {
            // The finished row becomes the anchor source; clear puts the moved-from vector back
            // into a known empty state before the new row is collected.
            previousRow = std::move(currentRow);
            currentRow.clear();
            // An anchor that names no entry of the previous row is a design error; such a row
            // starts at the left edge below the previous row instead of failing.
            if (entry.anchor >= 0 && static_cast<std::size_t>(entry.anchor) < previousRow.size())
            {
                const auto& anchor = previousRow[static_cast<std::size_t>(entry.anchor)];
                x = anchor.x;
                y = anchor.bottom;
            }
            else
            {
                // Without a usable anchor, y becomes the lowest bottom of the previous row but
                // never moves up from where it was.
                x = 0.0f;
                for (const auto& placed : previousRow)
                    y = std::max(y, placed.bottom);
            }
            row = entry.row;
        }

        // Example: page 900 px wide, maxRowWidth 3, weight 1 gives 300 px; a row whose weights sum
        // to less than 3 leaves space on the right. A zero total gives zero size instead of
        // dividing by zero.
        const float w = maxRowWidth > 0.0f ? width * entry.widthWeight / maxRowWidth : 0.0f;
        const float h = totalHeight > 0.0f ? height * entry.heightWeight / totalHeight : 0.0f;
        if (entry.section != nullptr)
            entry.section->setBounds(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                                     static_cast<int>(h));
        // The bottom kept is this entry's own, so a tall entry pushes a row anchored under it
        // lower than its neighbours.
        currentRow.push_back({x, y + h});
        x += w;
    }
}
