/*
 * Builds a stack of waveform rows with the read-head and marker layers drawn over them, and shows
 * only as many rows as the channel count asks for. The constructor creates waveformCount rows
 * once. applyVisibleChannels then hides the surplus and calls resized, which splits the height
 * evenly among the shown rows and stretches both overlays across the whole area.
 */
#include "ui/views/SampleWindow.h"

#include <algorithm>

SampleWindow::SampleWindow(SampleControlViewDelegate* markerDelegate)
    : readHeads(std::make_unique<SampleReadHeadsView>()), controls(std::make_unique<SampleControlView>(markerDelegate))
{
    // The window itself lets clicks through, while its children, such as the markers, still
    // receive theirs.
    setInterceptsMouseClicks(false, true);
    for (std::int64_t i = 0; i < waveformCount; ++i)
        addAndMakeVisible(*waveforms.emplace_back(std::make_unique<SampleWaveform>()));
    addAndMakeVisible(*readHeads);
    addAndMakeVisible(*controls);
}

SampleWindow::~SampleWindow() = default;

std::int64_t SampleWindow::shownRows() const noexcept
{
    // Example: visibleChannels 5 with 2 waveforms gives 2 rows, and a negative count gives 0, so
    // no row is shown.
    return std::clamp<std::int64_t>(visibleChannels, 0, static_cast<std::int64_t>(waveforms.size()));
}

void SampleWindow::applyVisibleChannels()
{
    const auto rows = shownRows();
    for (std::size_t i = 0; i < waveforms.size(); ++i)
        waveforms[i]->setVisible(static_cast<std::int64_t>(i) < rows);
    resized();
}

void SampleWindow::resized()
{
    const auto rows = shownRows();
    if (rows > 0)
    {
        // Example: a height of 301 with 2 rows gives 150.5 per row, and truncation gives rows 150
        // high at y 0 and 150, so one pixel stays uncovered; hidden rows keep their old bounds.
        const float rowHeight = static_cast<float>(getHeight()) / static_cast<float>(rows);
        for (std::int64_t i = 0; i < rows; ++i)
            waveforms[static_cast<std::size_t>(i)]->setBounds(0, static_cast<int>(static_cast<float>(i) * rowHeight),
                                                              std::max(getWidth(), 0),
                                                              std::max(static_cast<int>(rowHeight), 0));
    }
    readHeads->setBounds(getLocalBounds());
    controls->setBounds(getLocalBounds());
}
