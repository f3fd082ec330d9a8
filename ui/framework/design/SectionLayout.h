#pragma once

#include <vector>

class Section;

// One cell of a section column: the container of one parameter index, in row units.
struct SectionCell
{
    int key = -1;
    float rows = 1.0f;
    // Empty row units above the cell.
    float rowOffset = 0.0f;
    // Width as a multiple of the column's; wider cells overlap the columns to the right.
    float columnSpan = 1.0f;
    // Containers that share the cell's bounds and start hidden; a visibility switch shows them.
    std::vector<int> alternatives;
};

// Cells stacked top to bottom; weight is the column's share of the section width.
struct SectionColumn
{
    std::vector<SectionCell> cells;
    float weight = 1.0f;
};

// One section on a page. A row's first entry after row 0 starts below entry number anchor of
// the previous row.
struct PageEntry
{
    Section* section = nullptr;
    float widthWeight = 1.0f;
    int row = 0;
    float heightWeight = 1.0f;
    int anchor = 0;
};
