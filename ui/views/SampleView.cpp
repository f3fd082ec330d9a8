/*
 * Passes the state of a sample display on to its parts. Marker positions go to the control view's
 * cursors and to the waveforms' highlight range, and direction and zoom go to every waveform,
 * which then recomputes its envelope. Shown audio reassigns the waveforms, sets the row count and
 * asks for a zoom reset. A dropped file is checked as text and as an absolute path before the file
 * handler loads it, and a notice band is drawn over all children.
 */
#include "ui/views/SampleView.h"
#include "files/Utf8Check.h"

#include "ui/lookandfeel/UIFonts.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>

namespace
{
// Walks the given component and everything below it, setting the dimmed flag on each UIView; other
// components are passed through only for their children.
void dimSampleViewParts(juce::Component& component, bool dimmed)
{
    if (auto* view = dynamic_cast<UIView*>(&component))
        view->dimmed = dimmed;
    for (auto* child : component.getChildren())
        dimSampleViewParts(*child, dimmed);
}
} // namespace

SampleView::SampleView(SampleControlViewDelegate* markerDelegate)
    : window(std::make_unique<SampleWindow>(markerDelegate))
{
    // Formats are registered only here, so audioFilePatterns and every reader made later see the
    // same set.
    formatManager.registerBasicFormats();
    content = window.get();
    addAndMakeVisible(*window);
}

SampleView::~SampleView() = default;

void SampleView::setReversed(bool reversed)
{
    for (const auto& waveform : window->waveforms)
    {
        waveform->reversed = reversed;
        // Reversing changes which sample each point reads, so the envelope is recomputed, not just
        // repainted.
        waveform->computeEnvelope();
        waveform->markChanged();
    }
}

void SampleView::setStartPosition(float position)
{
    window->controls->cursor(SampleControlView::startMarker).position = position;
    window->controls->resized();
    for (const auto& waveform : window->waveforms)
    {
        // Only the highlight clip changes, so the outline is kept and only a repaint is requested
        // for the container's update.
        waveform->rangeStart = position;
        waveform->repaintPending = true;
    }
}

void SampleView::setEndPosition(float position)
{
    window->controls->cursor(SampleControlView::endMarker).position = position;
    window->controls->resized();
    window->controls->repaint();
    for (const auto& waveform : window->waveforms)
    {
        waveform->rangeEnd = position;
        waveform->repaintPending = true;
    }
}

void SampleView::setRegionStart(float position)
{
    // Only the region-start cursor moves; the waveforms' highlight does not follow it.
    window->controls->cursor(SampleControlView::regionStartMarker).position = position;
    window->controls->resized();
    window->controls->repaint();
}

void SampleView::showDimmed(bool shouldBeDimmed)
{
    dimSampleViewParts(*this, shouldBeDimmed);
    repaint();
}

juce::String SampleView::audioFilePatterns() const
{
    juce::StringArray patterns;
    for (int i = 0; i < formatManager.getNumKnownFormats(); ++i)
        for (const auto& extension : formatManager.getKnownFormat(i)->getFileExtensions())
            patterns.add("*" + extension);
    return patterns.joinIntoString(",");
}

void SampleView::showSample(const float* const* channels, int channelCount, std::int64_t samplesPerChannel)
{
    for (std::size_t i = 0; i < window->waveforms.size(); ++i)
    {
        auto& waveform = *window->waveforms[i];
        // A waveform is emptied when there is no channel array, when it lies beyond channelCount,
        // or when there are no samples.
        const bool hasChannel = channels != nullptr && static_cast<int>(i) < channelCount && samplesPerChannel > 0;
        waveform.samples = hasChannel ? channels[i] : nullptr;
        waveform.sampleCount = hasChannel ? samplesPerChannel : 0;
        waveform.computeEnvelope();
        waveform.markChanged();
    }
    // Clamped to at least one row, so an empty display still lays out one; for example, 4 channels
    // over 2 waveforms gives 2 rows.
    window->visibleChannels = std::clamp<std::int64_t>(channelCount, 1, window->waveformCount);
    window->layoutChanged = true;
    zoomResetRequested = true;
    // An empty notice also removes any loading line.
    setNotice({});
}

void SampleView::clearSample()
{
    showSample(nullptr, 0, 0);
    // Withdraws the zoom reset that showSample requested, so clearing keeps the current zoom.
    zoomResetRequested = false;
}

void SampleView::setNotice(const juce::String& text)
{
    // Setting the same text again skips the repaint.
    if (notice == text)
        return;
    notice = text;
    repaint();
}

void SampleView::zoomStarted()
{
    // The anchor is drawn only between the start and end of a zoom gesture.
    window->controls->showAnchor = true;
    window->controls->repaint();
}

void SampleView::zoomEnded()
{
    window->controls->showAnchor = false;
    window->controls->repaint();
}

void SampleView::visibleRangeChanged(float start, float end, float anchor)
{
    for (const auto& waveform : window->waveforms)
    {
        waveform->visibleStart = start;
        waveform->visibleEnd = end;
        waveform->computeEnvelope();
        waveform->markChanged();
    }
    // The control view draws the zoom anchor at this position.
    window->controls->anchor = anchor;
    window->controls->repaint();
}

// Hovering opens nothing: whether the file can be loaded is found out, and said, on the drop.
bool SampleView::isInterestedInFileDrag(const juce::StringArray& files)
{
    return fileHandler != nullptr && !files.isEmpty();
}

void SampleView::fileDragEnter(const juce::StringArray&, int, int)
{
    dragOver = true;
    repaint();
}

void SampleView::fileDragExit(const juce::StringArray&)
{
    dragOver = false;
    repaint();
}

void SampleView::filesDropped(const juce::StringArray& files, int, int)
{
    // Only the first of several dropped files is loaded; the drag highlight is cleared in every
    // case.
    if (fileHandler != nullptr && !files.isEmpty())
        loadDroppedFile(files[0]);
    dragOver = false;
    repaint();
}

void SampleView::loadDroppedFile(const juce::String& path)
{
    // A file manager's URI may carry any bytes ("%80"): the name becomes a file only as text.
    if (!Utf8Check::isValid({path.toRawUTF8(), path.getNumBytesAsUTF8()}))
    {
        setNotice("Cannot load the dropped file: its name is not valid text");
        return;
    }
    // Only an absolute path becomes a juce::File; anything else is reported with its raw text.
    if (!juce::File::isAbsolutePath(path))
    {
        setNotice("Cannot load \"" + path + "\": it is not a file");
        return;
    }
    fileHandler->load(juce::File(path));
}

void SampleView::paint(juce::Graphics& g)
{
    // A faint fill while files hover, cleared by a drag exit or a drop.
    if (dragOver)
        g.fillAll(UIColours::withAlphaByte(UIColours::lightNeutral, 0x0d));
}

void SampleView::paintOverChildren(juce::Graphics& g)
{
    if (notice.isEmpty())
        return;
    const auto& metrics = UIMetrics::of(*this);
    const auto font = getUIFont(metrics);
    // The band is full width and vertically centred, 2.8 font heights tall but no taller than the
    // view; a 14-pixel font gives a band of 39.2 pixels.
    const auto band = getLocalBounds().toFloat().withSizeKeepingCentre(
        static_cast<float>(getWidth()), std::min(static_cast<float>(getHeight()), 2.8f * font.getHeight()));
    g.setColour(UIColours::withAlphaByte(UIColours::background, 0xe0));
    g.fillRect(band);
    g.setColour(UIColours::dimmedIf(UIColours::lightNeutral, dimmed));
    g.setFont(font);
    // The text is centred within the side margins, in at most two lines, and squeezed to no less
    // than 90% of its width.
    g.drawFittedText(notice, band.reduced(metrics.marginWidth(), 0.0f).toNearestInt(), juce::Justification::centred, 2,
                     0.9f);
}
