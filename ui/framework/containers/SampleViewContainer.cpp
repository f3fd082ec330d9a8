/*
 * Keeps a sample display in step with up to eight host parameters and writes marker drags back as
 * parameter changes. attach listens to each supplied parameter under the slot equal to its Entry
 * value, then pulls the current values at once. Each value reaches showHostValue, which converts
 * it through displayValue and hands the result to the view. update runs each tick: it delivers
 * pending host values, then acts on flags the view raised (zoom reset, waveform repaints, channel
 * layout) and clears them. A marker drag is one gesture: begun in markerDragStarted, written on
 * each move, ended in markerDragEnded.
 */
#include "ui/framework/containers/SampleViewContainer.h"

#include "engine/parameters/Parameter.h"
#include "ui/views/SampleFileLoader.h"
#include "ui/views/SampleView.h"

#include <cmath>

// The loader takes a reference to the display, which works because view is declared before loader
// and is built first; the base gets entryCount slots.
SampleViewContainer::SampleViewContainer(ParameterBase* shownParameter, std::vector<Parameter*> sampleParameters,
                                         std::string titleText)
    : HostValueContainer(shownParameter, std::move(titleText), entryCount),
      view(std::make_unique<SampleView>(this)), loader(std::make_unique<SampleFileLoader>(*view))
{
    // Copies only as many pointers as both lists hold: extra entries are dropped, and slots with
    // none stay null and are never listened to.
    for (std::size_t i = 0; i < parameters.size() && i < sampleParameters.size(); ++i)
        parameters[i] = sampleParameters[i];
    view->fileHandler = loader.get();
    addAndMakeVisible(*view);
}

SampleViewContainer::~SampleViewContainer() = default;

// Example: a displayGain of -6 dB gives 10^-0.3, about 0.501; a start of 25 gives 0.25; a reverse
// of 0.4 rounds to 0 and gives 0, while -0.6 rounds to -1 and gives 1.
float SampleViewContainer::displayValue(int entry, float plainValue)
{
    // Halves away from zero, as std::round does.
    const float rounded = std::round(plainValue);
    switch (entry)
    {
    case reverse:
        return rounded != 0.0f ? 1.0f : 0.0f;
    case displayGain:
        // The gain uses the unrounded value, so 0 dB gives a factor of exactly 1.
        return std::pow(10.0f, 0.05f * plainValue);
    case regionMode:
    case regionEnabled:
        return rounded;
    // Start, end, region start and region shape are percentages: 50 becomes 0.5.
    default:
        return plainValue / 100.0f;
    }
}

void SampleViewContainer::attach(juce::AudioProcessorValueTreeState& state)
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] != nullptr)
            listen(i, state, juce::String::fromUTF8(parameters[i]->id.c_str()));
    // The current values, at once.
    HostValueContainer::update();
    // The region is drawn once here even if no region parameter sent a value; with the zero
    // defaults it stays hidden.
    updateRegionDisplay();
}

void SampleViewContainer::showHostValue(std::size_t slot, float value)
{
    const auto entry = static_cast<int>(slot);
    const float shown = displayValue(entry, value);
    switch (entry)
    {
    case reverse:
        view->setReversed(shown != 0.0f);
        break;
    case displayGain:
        // The gain is set on every waveform and each one is marked changed.
        for (const auto& waveform : view->window->waveforms)
        {
            waveform->gain = shown;
            waveform->markChanged();
        }
        break;
    case start:
        view->setStartPosition(shown);
        break;
    case end:
        view->setEndPosition(shown);
        break;
    case regionStart:
        view->setRegionStart(shown);
        break;
    case regionMode:
        // Mode, switch and shape are kept in fields because the region's look depends on all three
        // together.
        shownRegionMode = static_cast<int>(shown);
        updateRegionDisplay();
        break;
    case regionEnabled:
        shownRegionEnabled = static_cast<int>(shown);
        updateRegionDisplay();
        break;
    case regionShape:
        shownRegionShape = shown;
        updateRegionDisplay();
        break;
    default:
        break;
    }
}

void SampleViewContainer::update()
{
    // Only the latest value of each parameter since the last tick arrives here.
    HostValueContainer::update();

    // Each flag is cleared after it is handled, so a request is acted on once.
    if (view->zoomResetRequested)
    {
        // The unit square shows the whole sample, undoing any zoom.
        view->contentArea = {0.0f, 0.0f, 1.0f, 1.0f};
        view->updateZoom();
        view->zoomResetRequested = false;
    }
    for (const auto& waveform : view->window->waveforms)
        if (waveform->repaintPending)
        {
            waveform->repaint();
            waveform->repaintPending = false;
        }
    if (view->window->layoutChanged)
    {
        view->window->applyVisibleChannels();
        view->window->layoutChanged = false;
    }
}

void SampleViewContainer::updateRegionDisplay()
{
    auto& controls = *view->window->controls;
    // The region shows only when it is enabled and the mode is not 2. The shape applies only in
    // mode 0: mode 1, enabled, shape 0.4 shows the region with shape 0.
    controls.setRegionShown(shownRegionEnabled != 0 && shownRegionMode != 2);
    controls.regionShape = shownRegionMode == 0 ? shownRegionShape : 0.0f;
    controls.repaint();
}

void SampleViewContainer::writeMarker(Entry entry, float position)
{
    // Positions arrive as fractions and the parameters hold percentages, so 0.25 is written as 25,
    // the inverse of displayValue.
    markerGesture.write(connection(static_cast<std::size_t>(entry)).getHostParameter(), 100.0f * position);
}

void SampleViewContainer::startMoved(float position)
{
    writeMarker(start, position);
}

void SampleViewContainer::endMoved(float position)
{
    writeMarker(end, position);
}

void SampleViewContainer::regionStartMoved(float position)
{
    writeMarker(regionStart, position);
}

void SampleViewContainer::markerDragStarted()
{
    // The gesture is begun on the start slot's connection state, whichever of the three markers is
    // dragged.
    markerGesture.begin(connection(start).getState());
}

void SampleViewContainer::markerDragEnded()
{
    markerGesture.end();
}

void SampleViewContainer::setColour(juce::Colour colour)
{
    accentColour = colour;
    view->accentColour = colour;
}

void SampleViewContainer::setDimmed(bool shouldBeDimmed)
{
    dimmed = shouldBeDimmed;
    titleDirty = true;
    view->showDimmed(shouldBeDimmed);
}

void SampleViewContainer::resized()
{
    UIContainer::resized();
    // The display reaches up over the title: sample products give it none.
    const float left = getMarginLeft();
    const float top = getMarginTop();
    // Width and height are the container less its margins, truncated to whole pixels.
    view->setBounds(static_cast<int>(left), static_cast<int>(top),
                    static_cast<int>(static_cast<float>(getWidth()) - left - getMarginRight()),
                    static_cast<int>(static_cast<float>(getHeight()) - top - getMarginBottom()));
}
