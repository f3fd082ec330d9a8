#pragma once

#include "ui/framework/containers/DoubleFilterParameters.h"
#include "ui/framework/containers/HostParameterGesture.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/UIView.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <array>
#include <memory>

// One pad for two filters: A drawn as a low-pass, B as a high-pass, over 11 octaves from 12 Hz
// across and -24 .. +24 dB up. It draws their combined response from the host values and, when
// the engine publishes them, from the live (modulated) values, with a handle per active filter,
// an on/off toggle per filter ("LP" top right for A, "HP" top left for B) and a readout under
// each. Dragging a handle sets its filter's frequency (across) and resonance (up); the handle
// stays under the pointer.
class DoubleFilterView : public UIView
{
public:
    // The view's parameters, in this order.
    enum Role
    {
        aFrequency,
        aResonance,
        aGain,
        aOnOff,
        bFrequency,
        bResonance,
        bGain,
        bOnOff,
        roleCount
    };

    // One filter's values as the curve is designed from them.
    struct FilterValues
    {
        float frequency = 1000.0f;
        float resonance = 0.0f;
        float gain = 0.0f;
        bool on = true;
    };

    // The toggles exist when the filters have on/off parameters; without them both filters are
    // always on.
    explicit DoubleFilterView(const DoubleFilterParameters& filters);
    ~DoubleFilterView() override;

    void mouseMove(const juce::MouseEvent& event) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    // A host value of the role's parameter, at the editor's tick.
    void showHostValue(Role role, float value);
    // Every tick: follows the engine's live values and redraws when anything drawn changed.
    void refresh();
    // Asks the next refresh to redraw (a new colour, dimmed state or value).
    void invalidate() noexcept { needsRepaint = true; }

    // Whether the filter (A when true) counts as on.
    bool isOn(bool filterA) const noexcept;
    // The host values of a filter.
    FilterValues hostValues(bool filterA) const noexcept;
    // The combined response of both filters as a closed shape over the view; frequencies and
    // levels are clamped to what the pad shows.
    juce::Path buildResponsePath(const FilterValues& a, const FilterValues& b) const;
    // Greys a readout whose filter is off (or the view dimmed) and writes the chosen readout's
    // frequency and resonance on two lines.
    void updateReadout(bool filterA, float frequency, float resonance);
    // Where the filter's handle is drawn, from its host values.
    juce::Point<float> handleCentre(bool filterA) const noexcept;

    // The pad's axes.
    static constexpr float minimumFrequency = 12.0f;
    static constexpr int octaves = 11;
    static constexpr float decibelRange = 24.0f;

    // Kernel parameters by role, not owned; null where the description gave none.
    std::array<Parameter*, roleCount> parameters{};
    // Set when the container attaches; null where the identifier names no host parameter.
    std::array<juce::RangedAudioParameter*, roleCount> hostParameters{};
    juce::AudioProcessorValueTreeState* state = nullptr;
    // The engine's live values by role (frequencies as note numbers); null where it publishes
    // none. Switches have none.
    std::array<float*, roleCount> liveValues{};

    std::unique_ptr<OnOffContainer> toggleA;
    std::unique_ptr<juce::Label> readoutA;
    std::unique_ptr<OnOffContainer> toggleB;
    std::unique_ptr<juce::Label> readoutB;

    // Filter A's handle, filter B's handle; the container derives them from its accent.
    juce::Colour lighterShade = UIColours::accent;
    juce::Colour darkerShade = UIColours::accent;

    // Caches, rebuilt when something they show changed.
    juce::Path parameterCurve;
    juce::Path liveCurve;
    juce::Path handleA;
    juce::Path handleB;

private:
    enum class Handle
    {
        none,
        a,
        b
    };

    const UIMetrics& metrics() const noexcept { return UIMetrics::of(*this); }
    bool showsLive() const noexcept;
    FilterValues liveFilterValues(bool filterA) const noexcept;
    Handle nearerHandle(juce::Point<float> position) const noexcept;
    // The handle drawn larger under the mouse, if any.
    Handle hoveredHandle() const noexcept;
    void hoverAt(juce::Point<float> position);
    void rebuild();
    void drag(juce::Point<float> position);
    float xOf(float frequency) const noexcept;
    float yOf(float level) const noexcept;

    std::array<float, roleCount> values{};
    std::array<float, roleCount> cachedLive{};
    bool needsRepaint = true;
    bool mouseInside = false;
    juce::Point<float> lastMouse;
    Handle shownHover = Handle::none;
    Handle dragged = Handle::none;
    HostParameterGesture gesture;
};
