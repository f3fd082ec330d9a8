#pragma once

// Where a table view's rows come from: whoever owns the effect's data attaches it and keeps it
// alive while the view exists. Message thread only.
struct TableSource
{
    // The rows one after the other, TableCurvesWindow::rowLength floats each; at least as many
    // rows as rowCount said when changed was last set.
    const float* samples = nullptr;
    // The number of rows, as a float.
    const float* rowCount = nullptr;
    // Set by the owner whenever the rows or their count change; the view clears it.
    bool* changed = nullptr;
    // Set by the owner to have the curves drawn again (the table waveshaper); the view clears it.
    bool* redraw = nullptr;

    bool isAttached() const noexcept { return samples != nullptr && rowCount != nullptr && changed != nullptr; }
};
