/*
 * Supplies the gallery's two tables. galleryParameters returns the made-up parameter rows, and a
 * row's position becomes its parameter index in GalleryProcessor; galleryGroups returns titled
 * sections of rows that refer to those parameters by identifier. A row may end with a touch
 * function that takes the built container and the processor. Most of these downcast the container
 * to the concrete type their row's kind must build, then set view state or attach data; one
 * automates a parameter instead, so the picture comes out the same each time. Data handed to a
 * view by pointer (tables, drum loop, playhead, notches, mode table) lives in function-local
 * statics, so it outlives the views.
 */
#include "GalleryRows.h"

#include "engine/parameters/ParameterUnits.h"
#include "ui/framework/containers/CurveSequencerContainer.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/MutableContainer.h"
#include "ui/framework/containers/PeakMeterContainer.h"
#include "ui/framework/containers/PhaserViewContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SampleViewContainer.h"
#include "ui/framework/containers/TableViewContainer.h"
#include "ui/framework/containers/WaveshaperViewContainer.h"
#include "ui/framework/pads/FilterContainer.h"
#include "ui/views/Grain.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "ui/views/PeakMeterView.h"
#include "ui/views/SampleView.h"

// The kinds gallery: one row per container kind (kind, title, main parameter, extras, options,
// values, cell, touch) and the made-up parameters those rows name. A kind that lands adds its
// row to its group's section below and its parameters to the matching section of the list.

namespace gallery
{
namespace
{
namespace unit = ParameterUnit;

// A still cloud of grains in the engine's record layout: near and far, rising and returning, in
// all four colours, one at the start of its life.
std::vector<float> galleryGrainCells()
{
    // One grain as the table below writes it; colour and reverse are kept as 32-bit integers and
    // copied into the Grain as they stand.
    struct Flight
    {
        float distance, travel, pan;
        std::int32_t colour;
        float height, size, progress;
        std::int32_t reverse;
    };
    // Twelve flights. Colour runs 0 to 3, reverse is 1 on three of them, and the flight with
    // progress 0.08 is the one early in its life; distances run from 0 to 30000.
    const Flight flights[] = {
        {0.0f, 2500.0f, -0.55f, 0, 0.7f, 0.6f, 0.5f, 0},    {1500.0f, 6000.0f, 0.6f, 1, 0.3f, 0.5f, 0.4f, 0},
        {500.0f, 2000.0f, 0.15f, 2, 0.85f, 0.7f, 0.6f, 1},   {8000.0f, 9000.0f, -0.25f, 3, 0.4f, 0.6f, 0.45f, 0},
        {300.0f, 1200.0f, 0.4f, 3, 0.55f, 0.4f, 0.7f, 0},    {20000.0f, 15000.0f, 0.05f, 0, 0.6f, 0.8f, 0.5f, 1},
        {900.0f, 4000.0f, -0.85f, 2, 0.2f, 0.5f, 0.08f, 0},  {3000.0f, 5000.0f, 0.9f, 0, 0.75f, 0.5f, 0.55f, 0},
        {12000.0f, 8000.0f, -0.6f, 1, 0.9f, 0.7f, 0.35f, 1}, {200.0f, 1500.0f, -0.1f, 1, 0.15f, 0.5f, 0.5f, 0},
        {6000.0f, 3000.0f, 0.3f, 2, 0.35f, 0.6f, 0.65f, 0},  {30000.0f, 20000.0f, -0.4f, 3, 0.8f, 0.9f, 0.5f, 0},
    };
    std::vector<float> cells;
    for (const auto& flight : flights)
    {
        // Every field of Grain is filled from the flight except fadeShape, which is the same 0.3
        // for all twelve.
        Grain grain;
        grain.distance = flight.distance;
        grain.travel = flight.travel;
        grain.pan = flight.pan;
        grain.colourIndex = flight.colour;
        grain.height = flight.height;
        grain.size = flight.size;
        grain.progress = flight.progress;
        grain.reverse = flight.reverse;
        grain.fadeShape = 0.3f;
        // std::bit_cast only compiles when Grain is trivially copyable and exactly cellCount
        // floats in size, so any change to Grain's layout must keep that true. The integer fields
        // travel as their bit patterns, not as converted float values.
        const auto record = std::bit_cast<std::array<float, Grain::cellCount>>(grain);
        // Records are appended back to back, so twelve grains give 12 * cellCount floats;
        // editorEntry then makes that size the entry's live value count.
        cells.insert(cells.end(), record.begin(), record.end());
    }
    return cells;
}

void pauseOscilloscope(UIContainer& container, GalleryProcessor&)
{
    // A reference dynamic_cast throws std::bad_cast when the row's kind builds another container,
    // so this touch belongs only on a kind 17 row.
    auto& oscilloscope = dynamic_cast<MultiOscilloscopeContainer&>(container);
    // A still picture, the same on every run.
    oscilloscope.curves->paused = true;
    // Pausing, together with a fixed elapsed time, keeps the drawn frame from depending on when
    // the snapshot is taken.
    oscilloscope.curves->elapsedMs = 900.0f;
}

void showHighPass(UIContainer& container, GalleryProcessor&)
{
    // The filter type number is passed as the view takes it; this touch fits only the kind 11
    // "Filter" row.
    dynamic_cast<FilterContainer&>(container).view->setFilterType(1);
}

void drawFilterSymbols(UIContainer& container, GalleryProcessor&)
{
    // Switches the radio buttons' look-and-feel to draw symbols; used on the kind 13 "Mode" row.
    dynamic_cast<RadioContainer&>(container).buttonLookAndFeel.drawSymbol = true;
}

// "Stem2", "Stem3", ... up to "Stem<last>".
std::vector<std::string> numberedIds(const std::string& stem, int first, int last)
{
    // Both ends are inclusive, and first greater than last yields an empty list;
    // numberedIds("Gate", 2, 8) gives seven ids, Gate2 to Gate8.
    std::vector<std::string> ids;
    for (int i = first; i <= last; ++i)
        ids.push_back(stem + std::to_string(i));
    return ids;
}

// ids is taken by value and returned with the new ids appended. For the Curves row this adds
// CurveType1 to CurveType16 (16 ids) after Curve2 to Curve16 (15 ids), 31 extras in all.
std::vector<std::string> withNumbered(std::vector<std::string> ids, const std::string& stem, int first, int last)
{
    for (auto& id : numberedIds(stem, first, last))
        ids.push_back(std::move(id));
    return ids;
}

void showStereoMeter(UIContainer& container, GalleryProcessor&)
{
    // Paired with OutputMeter, whose editor entry publishes two live values; InputMeter has one
    // and keeps the default view.
    dynamic_cast<PeakMeterContainer&>(container).view->stereo = true;
}

void showCurvePlayhead(UIContainer& container, GalleryProcessor&)
{
    // Halfway through the sixth step, at the level its curve has there.
    static float playhead[] = {5.5f, 0.45f};
    // The container keeps the raw pointer, so the array is static and lives after this function
    // returns; it is shared by every container this touch is applied to.
    dynamic_cast<CurveSequencerContainer&>(container).playheadSource = playhead;
}
} // namespace

// ---- dropdown, pads, phaser and mode panel: what a product would feed them.
namespace
{
// A choice of modulation target: each choice names the parameter it drives, which the list
// shows in that control's colour ("None" names no parameter).
GalleryParameter targetChoice(std::string id, const std::vector<std::string>& targets, float value)
{
    // The range runs from 0 to targets.size() - 1, one step per choice. With the four targets
    // below that is 0 to 3, and the value 2 selects the third, "Cutoff".
    auto parameter = steppedParameter(std::move(id), 0.0f, static_cast<float>(targets.size()) - 1.0f, value);
    // Choice names and link targets are the same strings, so each label is also the identifier of
    // the parameter it links to.
    parameter.range.choiceNames = targets;
    parameter.range.links = std::make_shared<ParameterLinks>();
    // One link per choice, in choice order, with the target string in its first and third fields
    // and null in its second.
    for (const auto& target : targets)
        parameter.range.links->push_back({target, nullptr, target});
    return parameter;
}

// The time-stop pad held down, so that its time and ramp preview show.
void pressTimeStop(UIContainer&, GalleryProcessor& processor)
{
    // Goes through the host parameter: 1.0 is converted to 0..1 and set with host notification,
    // overriding the list's own value of 0 as automation would.
    processor.automate("TimeStop", 1.0f);
}

// Four notches a channel, the right channel a little higher and wider apart.
void showPhaserNotches(UIContainer& container, GalleryProcessor&)
{
    // Static because the container keeps these pointers; each array holds one value per channel,
    // left then right.
    static const float notes[] = {62.0f, 71.0f};
    static const float spreads[] = {2.0f, 6.0f};
    auto& phaser = dynamic_cast<PhaserViewContainer&>(container);
    phaser.notes = notes;
    phaser.spreads = spreads;
    // The notch count applies per channel, so four notches are read against each of the two note
    // and spread values.
    phaser.notchCount = 4;
}

// A voice panel in its volume mode: the scale selector over the level knob.
void showVoiceRows(UIContainer& container, GalleryProcessor&)
{
    // Static because the panel keeps its address. There is one mode, "Volume", with a Scale row
    // and a Level row; the field meanings belong to MutableModeTable.
    static const MutableModeTable modes{
        {"Volume", {{"Scale", {0.0f, 0.0f, 1.0f, "", nullptr, nullptr, -1}},
                    {"Level", {5.0f, 0.0f, 10.0f, "dB", nullptr, nullptr, -1}}}},
    };
    auto& panel = dynamic_cast<MutableContainer&>(container);
    panel.modeTable = &modes;
    // Each row pairs a component with a float, 1 for the scale selector and 2 for the first knob.
    // knobs[0] must already exist when this runs.
    panel.setRows({{panel.scaleSelector.get(), 1.0f}, {panel.knobs[0].get(), 2.0f}});
}
} // namespace

// ---- compressors, shapers and wavetables: the tables their owners would attach.
namespace
{
// Rows of 400 samples stored one after the other, with the flags a table's owner keeps.
struct GalleryTable
{
    // Holds rowCount rows laid end to end, so its size is rowCount * TableCurvesWindow::rowLength.
    std::vector<float> samples;
    // A float because source() hands out its address alongside the sample pointer.
    float rowCount = 0.0f;
    // Starts true, so the table reads as changed from the first time its source is used.
    bool changed = true;
    bool redraw = false;

    // Every pointer in the source points into this object. A window holding it depends on the
    // table outliving it, which is why the tables below are statics.
    TableSource source() { return {samples.data(), &rowCount, &changed, &redraw}; }
};

// Shaping curves from gentle to hard: tanh with rising drive.
GalleryTable& galleryShapingTable()
{
    // Built once, on first call, by the immediately invoked lambda; later calls return the same
    // table.
    static GalleryTable table = [] {
        GalleryTable made;
        constexpr int rows = 8;
        for (int row = 0; row < rows; ++row)
            for (unsigned s = 0; s < TableCurvesWindow::rowLength; ++s)
            {
                // Maps sample s onto -1 up to just under 1: s = 0 gives -1, and the last sample
                // gives 1 - 2 / rowLength.
                const float x = 2.0f * static_cast<float>(s) / static_cast<float>(TableCurvesWindow::rowLength) - 1.0f;
                // Drive rises by 1.2 a row, from 1.0 on row 0 to 9.4 on row 7, so later rows bend
                // harder.
                const float drive = 1.0f + 1.2f * static_cast<float>(row);
                // Dividing by tanh(drive) scales each curve so that x = 1 would map to 1, keeping
                // every row on the same -1..1 span whatever its drive.
                made.samples.push_back(std::tanh(drive * x) / std::tanh(drive));
            }
        // Set after the samples so the count matches the eight rows pushed.
        made.rowCount = static_cast<float>(rows);
        return made;
    }();
    return table;
}

// Frames from a sine to a bright saw-like wave.
GalleryTable& galleryWavetable()
{
    // Same once-only static construction as the shaping table, here with sixteen frames.
    static GalleryTable table = [] {
        GalleryTable made;
        constexpr int frames = 16;
        constexpr float twoPi = 6.2831853f;
        for (int frame = 0; frame < frames; ++frame)
            for (unsigned s = 0; s < TableCurvesWindow::rowLength; ++s)
            {
                // Phase covers one full cycle across the row, starting at 0 and stopping one
                // sample short of 2π.
                const float phase = twoPi * static_cast<float>(s) / static_cast<float>(TableCurvesWindow::rowLength);
                // Integer division adds a harmonic every second frame: frames 0 and 1 are a pure
                // sine, and frame 15 has 8 harmonics.
                const int harmonics = 1 + frame / 2;
                float value = 0.0f;
                for (int h = 1; h <= harmonics; ++h)
                    value += std::sin(static_cast<float>(h) * phase) / static_cast<float>(h);
                // The same 0.55 scale applies to all frames, so frame 0 peaks at 0.55.
                made.samples.push_back(0.55f * value);
            }
        made.rowCount = static_cast<float>(frames);
        return made;
    }();
    return table;
}

void showSoftClipShape(UIContainer& container, GalleryProcessor&)
{
    // Sets the waveshaper window's fields directly rather than through parameters, so these five
    // values are what it draws with.
    auto& window = *dynamic_cast<WaveshaperViewContainer&>(container).window;
    window.shape = 2;
    window.drive = 0.15f;
    window.foldDepth = 0.25f;
    window.foldRate = 0.2f;
    window.bias = 0.2f;
}

// The table and the position the engine would report for it.
void attachGalleryTable(UIContainer& container, GalleryTable& table, float position)
{
    // The window gets pointers into the static table, never a copy.
    auto& window = *dynamic_cast<TableViewContainer&>(container).window;
    window.source = table.source();
    // The position stands in for the engine's live value. 0.4 and 0.6 match, as fractions, the
    // TablePosition default of 40 and the WavePosition default of 60.
    window.cachedMainLive = position;
}

void attachShapingTable(UIContainer& container, GalleryProcessor&)
{
    // The shaping table goes with the kind 27 "Table" row.
    attachGalleryTable(container, galleryShapingTable(), 0.4f);
}

void attachWavetable(UIContainer& container, GalleryProcessor&)
{
    // The wavetable goes with the kind 26 "Wavetable" row.
    attachGalleryTable(container, galleryWavetable(), 0.6f);
}
} // namespace

// ---- samples: the audio a sampler would have loaded and the positions it would be playing.
namespace
{
// A bar of four drum hits, a second and a half at 48 kHz: a decaying low tone with a noisy
// attack, the right channel a little quieter and later.
const juce::AudioBuffer<float>& galleryDrumLoop()
{
    // Built once and kept static, because the view is given read pointers into this buffer.
    static const juce::AudioBuffer<float> loop = [] {
        // 72000 frames at 48000 per second is 1.5 s, and a quarter of that is 18000 frames, or
        // 0.375 s, per hit.
        constexpr int frames = 72000;
        constexpr int hitSpacing = frames / 4;
        juce::AudioBuffer<float> audio(2, frames);
        // A fixed seed makes the noise, and so the drawn waveform, the same on every run. Channel
        // 0 draws the first 72000 values and channel 1 the next, so the two channels' noise
        // differs.
        juce::Random noise(7);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < frames; ++i)
            {
                const int hit = i / hitSpacing;
                // The right channel lags by 40 samples. For the first 40 samples of each hit
                // sinceHit is negative and is clamped to 0 below, so the body is silent there and
                // only full-strength noise plays.
                const int sinceHit = i % hitSpacing - 40 * channel;
                const float t = static_cast<float>(std::max(sinceHit, 0)) / 48000.0f;
                // Hits 0 and 2 are accented at 0.95, and hits 1 and 3 play at 0.6.
                const float accent = hit % 2 == 0 ? 0.95f : 0.6f;
                // A 70 Hz sine decaying by exp(-9t), down to about 0.034 of its start by the end
                // of a 0.375 s hit.
                const float body = std::exp(-9.0f * t) * std::sin(2.0f * 3.14159265f * 70.0f * t);
                // exp(-90t) falls to about 1/e in 11 ms, so the noise only marks the onset.
                const float attack = std::exp(-90.0f * t) * (2.0f * noise.nextFloat() - 1.0f);
                audio.setSample(channel, i, accent * (channel == 0 ? 1.0f : 0.85f) * (0.75f * body + 0.35f * attack));
            }
        return audio;
    }();
    return loop;
}

void showDrumLoop(UIContainer& container, GalleryProcessor&)
{
    auto& view = *dynamic_cast<SampleViewContainer&>(container).view;
    const auto& loop = galleryDrumLoop();
    // Channel pointers, channel count and frame count come from the static buffer, so they stay
    // valid while the view shows them.
    view.showSample(loop.getArrayOfReadPointers(), loop.getNumChannels(), loop.getNumSamples());
    auto& playing = *view.window->readHeads;
    // Two read heads and three grains, written directly into the view's read-head state; their
    // fields follow that state's own types.
    playing.heads = {{0.52f, 0.9f}, {0.61f, 0.35f}};
    playing.grains = {{0, 0.56f, 0.3f, 0.8f}, {1, 0.58f, -0.4f, 0.6f}, {0, 0.64f, -0.2f, 0.4f}};
}
} // namespace

// The order here is the parameter index order. GalleryProcessor::indexOf returns the first row
// whose id matches and throws std::invalid_argument for an id that is absent, so each id named in
// galleryGroups must appear once. Template numbers go through makeParameterRangeTemplates().at,
// which throws std::out_of_range for a number past its end. Editor entries with an empty list,
// such as Scope and SampleWave, get zero live values.
std::vector<GalleryParameter> galleryParameters()
{
    return {
        // ---- controls, pads and the oscilloscope
        rangedParameter("Level", 0.0f, 1.0f, 0.7f),
        templatedParameter("Drive", 6, 40.0f),
        editorEntry("DriveLamp", {1.0f}),
        rangedParameter("Shape", 0.0f, 3.0f, 1.3f),
        steppedParameter("Bypass", 0.0f, 1.0f, 1.0f, unit::offOn),
        steppedParameter("Sync", 0.0f, 1.0f, 1.0f, unit::offOn),
        steppedParameter("Retrigger", 0.0f, 1.0f, 0.0f, unit::offOn),
        steppedParameter("Legato", 0.0f, 1.0f, 1.0f, unit::offOn),
        steppedParameter("Voices", 0.0f, 7.0f, 5.0f),
        steppedParameter("Reset", 0.0f, 1.0f, 0.0f, unit::offOn),
        rangedParameter("PadX", 0.0f, 1.0f, 0.3f),
        rangedParameter("PadY", 0.0f, 1.0f, 0.6f),
        templatedParameter("Cutoff", 21, 2000.0f),
        templatedParameter("Resonance", 19, 6.0f),
        steppedParameter("FilterMode", 0.0f, 2.0f, 1.0f),
        editorEntry("Scope", {}),

        // ---- dropdown, pads, phaser and mode panel
        steppedParameter("Waveform", 0.0f, 3.0f, 2.0f),
        targetChoice("ModTarget", {"None", "Level", "Cutoff", "PhaserDepth"}, 2.0f),
        rangedParameter("StopRamp", 0.0f, 1.0f, 0.75f),
        rangedParameter("StopTime", 0.0f, 1.0f, 0.5f),
        steppedParameter("TimeStop", 0.0f, 1.0f, 0.0f, unit::offOn),
        rangedParameter("PerformX", 0.0f, 1.0f, 0.35f),
        rangedParameter("PerformY", 0.0f, 1.0f, 0.65f),
        steppedParameter("PerformHold", 0.0f, 1.0f, 1.0f, unit::offOn),
        rangedParameter("PhaserDepth", 0.0f, 1.0f, 0.5f),
        rangedParameter("PhaserCentre", 20.0f, 20000.0f, 800.0f, unit::hertz),
        rangedParameter("Voice", 0.0f, 1.0f, 0.0f),
        rangedParameter("VoiceLevel", 0.0f, 1.0f, 0.65f),
        rangedParameter("VoiceScale", 0.0f, 1.0f, 0.5f),

        // ---- ranges, meters, lamps and curves
        templatedParameter("BandLow", 21, 180.0f),
        templatedParameter("BandHigh", 21, 2400.0f),
        editorEntry("InputMeter", {58.0f}),
        editorEntry("OutputMeter", {52.0f, 64.0f}),
        editorEntry("ClipLamp", {0.8f}),
        editorEntry("IdleLamp", {0.0f}),
        rangedParameter("Tension", -1.0f, 1.0f, 0.55f),
        editorEntry("TensionInput", {0.4f}),
        steppedParameter("TensionBipolar", 0.0f, 1.0f, 0.0f, unit::offOn),

        // ---- envelopes and sequencers
        templatedParameter("Attack", 22, 900.0f),
        templatedParameter("Decay", 22, 2500.0f),
        templatedParameter("Sustain", 6, 60.0f),
        templatedParameter("Release", 22, 4000.0f),
        templatedParameter("VelocityAmount", 6, 70.0f),
        templatedParameter("Gate1", 6, 100.0f),
        templatedParameter("Gate2", 6, 0.0f),
        templatedParameter("Gate3", 6, 55.0f),
        templatedParameter("Gate4", 6, 0.0f),
        templatedParameter("Gate5", 6, 80.0f),
        templatedParameter("Gate6", 6, 30.0f),
        templatedParameter("Gate7", 6, 0.0f),
        templatedParameter("Gate8", 6, 65.0f),
        rangedParameter("Curve1", 0.0f, 1.0f, 0.2f),
        rangedParameter("Curve2", 0.0f, 1.0f, 0.8f),
        rangedParameter("Curve3", 0.0f, 1.0f, 0.5f),
        rangedParameter("Curve4", 0.0f, 1.0f, 0.3f),
        rangedParameter("Curve5", 0.0f, 1.0f, 0.9f),
        rangedParameter("Curve6", 0.0f, 1.0f, 0.1f),
        rangedParameter("Curve7", 0.0f, 1.0f, 0.6f),
        rangedParameter("Curve8", 0.0f, 1.0f, 0.4f),
        rangedParameter("Curve9", 0.0f, 1.0f, 0.75f),
        rangedParameter("Curve10", 0.0f, 1.0f, 0.25f),
        rangedParameter("Curve11", 0.0f, 1.0f, 0.5f),
        rangedParameter("Curve12", 0.0f, 1.0f, 1.0f),
        rangedParameter("Curve13", 0.0f, 1.0f, 0.35f),
        rangedParameter("Curve14", 0.0f, 1.0f, 0.65f),
        rangedParameter("Curve15", 0.0f, 1.0f, 0.15f),
        rangedParameter("Curve16", 0.0f, 1.0f, 0.5f),
        steppedParameter("CurveType1", 0.0f, 4.0f, 1.0f),
        steppedParameter("CurveType2", 0.0f, 4.0f, 4.0f),
        steppedParameter("CurveType3", 0.0f, 4.0f, 0.0f),
        steppedParameter("CurveType4", 0.0f, 4.0f, 2.0f),
        steppedParameter("CurveType5", 0.0f, 4.0f, 3.0f),
        steppedParameter("CurveType6", 0.0f, 4.0f, 4.0f),
        steppedParameter("CurveType7", 0.0f, 4.0f, 1.0f),
        steppedParameter("CurveType8", 0.0f, 4.0f, 0.0f),
        steppedParameter("CurveType9", 0.0f, 4.0f, 4.0f),
        steppedParameter("CurveType10", 0.0f, 4.0f, 1.0f),
        steppedParameter("CurveType11", 0.0f, 4.0f, 2.0f),
        steppedParameter("CurveType12", 0.0f, 4.0f, 3.0f),
        steppedParameter("CurveType13", 0.0f, 4.0f, 1.0f),
        steppedParameter("CurveType14", 0.0f, 4.0f, 4.0f),
        steppedParameter("CurveType15", 0.0f, 4.0f, 0.0f),
        steppedParameter("CurveType16", 0.0f, 4.0f, 1.0f),

        // ---- grain and wing displays, double filter
        editorEntry("Grains", galleryGrainCells()),
        editorEntry("Firefly", {0.25f, 0.6f, 445.0f, 218.0f}),
        templatedParameter("LowPassFrequency", 21, 3000.0f),
        templatedParameter("LowPassRes", 19, 6.0f),
        steppedParameter("LowPassOn", 0.0f, 1.0f, 1.0f, unit::offOn),
        templatedParameter("HighPassFrequency", 21, 150.0f),
        templatedParameter("HighPassRes", 19, 3.0f),
        steppedParameter("HighPassOn", 0.0f, 1.0f, 1.0f, unit::offOn),

        // ---- compressors, shapers and wavetables
        editorEntry("CompressorCurve", {-24.0f, 0.25f, 6.0f, 64.0f, 3.0f}),
        rangedParameter("CompThreshold", -60.0f, 0.0f, -24.0f, unit::decibels),
        rangedParameter("CompRatio", 1.0f, 20.0f, 4.0f),
        editorEntry("GateLevel", {-22.0f}),
        rangedParameter("GateUpper", -60.0f, 0.0f, -14.0f, unit::decibels),
        rangedParameter("GateLower", -60.0f, 0.0f, -42.0f, unit::decibels),
        editorEntry("BandLevels", {-16.0f, -21.0f, -27.0f, -33.0f, -12.0f, -18.0f}),
        rangedParameter("LowLower", -60.0f, 0.0f, -44.0f, unit::decibels),
        rangedParameter("LowUpper", -60.0f, 0.0f, -18.0f, unit::decibels),
        rangedParameter("LowLowerRatio", 1.0f, 8.0f, 2.0f),
        rangedParameter("LowUpperRatio", 1.0f, 8.0f, 4.0f),
        rangedParameter("MidLower", -60.0f, 0.0f, -40.0f, unit::decibels),
        rangedParameter("MidUpper", -60.0f, 0.0f, -24.0f, unit::decibels),
        rangedParameter("MidLowerRatio", 1.0f, 8.0f, 2.0f),
        rangedParameter("MidUpperRatio", 1.0f, 8.0f, 3.0f),
        rangedParameter("HighLower", -60.0f, 0.0f, -50.0f, unit::decibels),
        rangedParameter("HighUpper", -60.0f, 0.0f, -10.0f, unit::decibels),
        rangedParameter("HighLowerRatio", 1.0f, 8.0f, 1.5f),
        rangedParameter("HighUpperRatio", 1.0f, 8.0f, 6.0f),
        steppedParameter("ShaperShape", 0.0f, 11.0f, 2.0f),
        rangedParameter("ShaperBias", -100.0f, 100.0f, 20.0f),
        rangedParameter("ShaperSpread", -2.0f, 2.0f, 0.0f),
        rangedParameter("TablePosition", 0.0f, 100.0f, 40.0f, unit::percent),
        rangedParameter("TableWarp", -100.0f, 100.0f, 25.0f),
        steppedParameter("TableSymmetry", 0.0f, 1.0f, 1.0f, unit::offOn),
        rangedParameter("WavePosition", 0.0f, 100.0f, 60.0f, unit::percent),
        rangedParameter("WaveWarp", -100.0f, 100.0f, -30.0f),

        // ---- samples
        editorEntry("SampleWave", {}),
        steppedParameter("SampleReverse", 0.0f, 1.0f, 0.0f, unit::offOn),
        rangedParameter("SampleGain", -24.0f, 24.0f, 3.0f, unit::decibels),
        rangedParameter("SampleStart", 0.0f, 100.0f, 6.0f, unit::percent),
        rangedParameter("SampleEnd", 0.0f, 100.0f, 90.0f, unit::percent),
        rangedParameter("SampleRegionStart", 0.0f, 100.0f, 47.0f, unit::percent),
        steppedParameter("SampleRegionMode", 0.0f, 2.0f, 0.0f),
        steppedParameter("SampleRegionOn", 0.0f, 1.0f, 1.0f, unit::offOn),
        rangedParameter("SampleRegionShape", 0.0f, 100.0f, 40.0f, unit::percent),
    };
}

// Each group is a title, a lowercase hyphenated slug and its rows. A row gives the kind number,
// title, main parameter, extras, options, values, a width and height pair for its cell, and an
// optional touch; every id it names must be in galleryParameters.
std::vector<GalleryGroup> galleryGroups()
{
    // Several kinds appear more than once with other parameters (16, 14, 15), and a row may have
    // an empty title. Shape's one option is a single bar-separated string, while the other rows
    // list one option per string. Each touch sits on a row whose kind builds the container it
    // casts to.
    return {
        {"Controls, pads and oscilloscope",
         "controls",
         {
             {0, "Level", "Level", {}, {}, {}, {1.0f, 2.0f}},
             {2, "Drive", "Drive", {"DriveLamp"}, {}, {}, {1.0f, 1.0f}},
             {3, "Shape", "Shape", {}, {"waveform|sin|tri|saw|sqr"}, {}, {1.0f, 1.0f}},
             {4, "Bypass", "Bypass", {}, {"ON", "OFF"}, {}, {1.0f, 1.0f}},
             {5, "Sync", "Sync", {"Retrigger", "Legato"}, {"Sync", "Retrig", "Legato"}, {}, {1.0f, 1.0f}},
             {6, "Voices", "Voices", {}, {"1", "2", "3"}, {}, {1.0f, 1.0f}},
             {7, "Reset", "Reset", {}, {}, {}, {1.0f, 1.0f}},
             {8, "Pad", "PadX", {"PadY"}, {}, {}, {2.0f, 2.0f}},
             {11, "Filter", "Cutoff", {"Resonance"}, {}, {}, {2.0f, 2.0f}, showHighPass},
             {13, "Mode", "FilterMode", {}, {"lowpass", "bandpass", "hipass"}, {}, {1.0f, 1.0f},
              drawFilterSymbols},
             {17, "", "Scope", {}, {}, {}, {3.0f, 2.0f}, pauseOscilloscope},
         }},

        // ---- dropdown, pads, phaser and mode panel
        {"Dropdown, pads, phaser and modes",
         "lists-pads-modes",
         {
             {16, "Wave", "Waveform", {}, {"sine", "triangle", "sawUp", "square"}, {}, {2.0f, 1.0f}},
             // No options: the parameter's choices, coloured like the controls they link to.
             {16, "Target", "ModTarget", {}, {}, {}, {2.0f, 1.0f}},
             {9, "Freeze", "StopRamp", {"StopTime", "TimeStop"}, {}, {}, {2.0f, 2.0f}, pressTimeStop},
             {10, "Perform", "PerformX", {"PerformY", "PerformHold"}, {}, {}, {2.0f, 2.0f}},
             {22, "", "PhaserDepth", {"PhaserCentre"}, {}, {}, {3.0f, 1.0f}, showPhaserNotches},
             {23, "Voice", "Voice", {"VoiceLevel", "VoiceScale"}, {}, {}, {1.0f, 2.0f}, showVoiceRows},
         }},

        // ---- ranges, meters, lamps and curves
        {"Ranges, meters, lamps and curves",
         "ranges-meters-curves",
         {
             {1, "Band", "BandLow", {"BandHigh"}, {}, {}, {4.0f, 1.0f}},
             {14, "In", "InputMeter", {}, {}, {}, {1.0f, 2.0f}},
             {14, "Out", "OutputMeter", {}, {}, {}, {1.0f, 2.0f}, showStereoMeter},
             {15, "Clip", "ClipLamp", {}, {}, {}, {1.0f, 1.0f}},
             {15, "Idle", "IdleLamp", {}, {}, {}, {1.0f, 1.0f}},
             {28, "Tension", "Tension", {"TensionInput", "TensionBipolar"}, {}, {}, {2.0f, 2.0f}},
         }},

        // ---- envelopes and sequencers
        {"Envelopes and sequencers",
         "envelopes-sequencers",
         {
             {24,
              "Envelope",
              "Attack",
              {"Decay", "Sustain", "Release", "VelocityAmount"},
              {},
              {},
              {4.0f, 2.0f}},
             {19, "Gates", "Gate1", numberedIds("Gate", 2, 8), {}, {}, {4.0f, 2.0f}},
             {20,
              "Curves",
              "Curve1",
              withNumbered(numberedIds("Curve", 2, 16), "CurveType", 1, 16),
              {},
              {},
              {8.0f, 2.0f},
              showCurvePlayhead},
         }},

        // ---- grain and wing displays, double filter
        {"Grain and wing displays, double filter",
         "grains-wings-double-filter",
         {
             {18, "Grains", "Grains", {}, {}, {}, {3.0f, 2.0f}},
             {25, "Firefly", "Firefly", {}, {}, {}, {3.0f, 2.0f}},
             {12, "Filters", "LowPassFrequency",
              {"LowPassRes", "LowPassOn", "HighPassFrequency", "HighPassRes", "HighPassOn"}, {}, {}, {3.0f, 2.0f}},
         }},

        // ---- compressors, shapers and wavetables
        {"Compressors, shapers and wavetables",
         "compressors-shapers-wavetables",
         {
             {29, "Compressor", "CompressorCurve", {"CompThreshold", "CompRatio"}, {}, {}, {2.0f, 2.0f}},
             {31, "Gate", "GateLevel", {"GateUpper", "GateLower"}, {}, {}, {2.0f, 2.0f}},
             {30,
              "Bands",
              "BandLevels",
              {"LowLower", "LowUpper", "LowLowerRatio", "LowUpperRatio", "MidLower", "MidUpper", "MidLowerRatio",
               "MidUpperRatio", "HighLower", "HighUpper", "HighLowerRatio", "HighUpperRatio"},
              {},
              {},
              {3.0f, 2.0f}},
             {21, "Shaper", "ShaperShape", {"ShaperBias", "ShaperSpread"}, {}, {}, {2.0f, 2.0f}, showSoftClipShape},
             {27, "Table", "TablePosition", {"TableWarp", "TableSymmetry"}, {}, {}, {3.0f, 2.0f}, attachShapingTable},
             {26, "Wavetable", "WavePosition", {"WaveWarp"}, {}, {}, {3.0f, 2.0f}, attachWavetable},
         }},

        // ---- samples
        {"Samples",
         "samples",
         {
             {32, "", "SampleWave",
              {"SampleReverse", "SampleGain", "SampleStart", "SampleEnd", "SampleRegionStart", "SampleRegionMode",
               "SampleRegionOn", "SampleRegionShape"},
              {}, {}, {6.0f, 2.0f}, showDrumLoop},
         }},
    };
}
} // namespace gallery
