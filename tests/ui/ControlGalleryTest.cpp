/*
 * Builds one window that holds each control container kind twice, once normal and once dimmed,
 * over empty section backdrops, with a strip of symbol buttons, shell buttons and icons below. It
 * snapshots the window at two editor heights and checks a background pixel, a knob's accent alpha
 * and its title colour. ControlGallery sizes its cells from the editor height. It adds backdrops
 * and controls for the normal state, then for the dimmed state, and only then updates every
 * control and refreshes its title colour. The test finds a control's dimmed twin at the same index
 * plus controlsPerState, so both states must add their controls in the same order.
 */
#include "FlagsProcessor.h"
#include "Screenshots.h"
#include "UITestSupport.h"
#include "engine/parameters/ChorusParameterList.h"
#include "ui/chorus/ChorusOscilloscopeFeed.h"
#include "ui/framework/containers/BitFlagsGroupContainer.h"
#include "ui/framework/containers/KnobContainer.h"
#include "ui/framework/containers/MultiOscilloscopeContainer.h"
#include "ui/framework/containers/OnOffContainer.h"
#include "ui/framework/containers/OnOffGroupContainer.h"
#include "ui/framework/containers/RadioContainer.h"
#include "ui/framework/containers/SimpleButtonContainer.h"
#include "ui/framework/containers/SliderContainer.h"
#include "ui/framework/containers/WaveformKnobContainer.h"
#include "ui/framework/layout/Section.h"
#include "ui/lookandfeel/AppNameButtonLookAndFeel.h"
#include "ui/lookandfeel/IconPath.h"
#include "ui/lookandfeel/PresetButtonLookAndFeel.h"
#include "ui/lookandfeel/UIFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using namespace ui_test;
namespace cp = ChorusParameter;


// Toggles drawing every named symbol and the shell's buttons and icons.
class SymbolStrip : public juce::Component
{
public:
    // Each name becomes a toggle button drawn through the symbol look-and-feel, so it shows the
    // named symbol rather than plain text.
    SymbolStrip()
    {
        symbols.drawSymbol = true;
        for (const char* name : {"sin", "tri", "saw", "isaw", "sqr", "rand", "lowpass", "hipass", "bandpass", "notch",
                                 "lowshelf", "stop", "rampUpAndDown", "rampDown", "rampUp", "serial", "parallel2",
                                 "parallel4", "forward", "forward/forward", "forward/backward"})
        {
            auto& button = buttons.emplace_back(std::make_unique<juce::ToggleButton>(name));
            button->setLookAndFeel(&symbols);
            // The size is read after the emplace, so it runs from 1 to 21 and buttons 0, 4, 8, 12,
            // 16 and 20 start switched on, giving both toggle states in one image.
            button->setToggleState(buttons.size() % 4 == 1, juce::dontSendNotification);
            addAndMakeVisible(*button);
        }
        // Save and the app name share one colour set; only their look-and-feels differ.
        for (auto* shellButton : {&save, &appName})
        {
            shellButton->setColour(juce::TextButton::buttonColourId, juce::Colour(0xff2a2a2a));
            shellButton->setColour(juce::TextButton::buttonOnColourId, UIColours::accent);
            shellButton->setColour(juce::TextButton::textColourOnId, juce::Colour(0xff808080));
            shellButton->setColour(juce::TextButton::textColourOffId, juce::Colours::white);
            addAndMakeVisible(*shellButton);
        }
        // Category shares the shell look-and-feel with save but has its own on-colour and starts
        // on.
        save.setLookAndFeel(&shell);
        appName.setLookAndFeel(&appNameLook);
        category.setLookAndFeel(&shell);
        category.setColour(juce::TextButton::buttonColourId, juce::Colour(0xff2a2a2a));
        category.setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xff00799f));
        category.setColour(juce::TextButton::textColourOffId, UIColours::accent);
        category.setToggleState(true, juce::dontSendNotification);
        addAndMakeVisible(category);
    }
    // Detaches every look-and-feel member from its button before the members are torn down, so no
    // button keeps a pointer to a look-and-feel that is gone.
    ~SymbolStrip() override
    {
        for (auto& button : buttons)
            button->setLookAndFeel(nullptr);
        save.setLookAndFeel(nullptr);
        appName.setLookAndFeel(nullptr);
        category.setLookAndFeel(nullptr);
    }

    void resized() override
    {
        auto area = getLocalBounds();
        // The top half holds the symbol buttons; the bottom half holds the shell buttons and the
        // icons.
        auto symbolRow = area.removeFromTop(area.getHeight() / 2);
        // Integer division over the 21 buttons, so any leftover pixels stay empty on the right of
        // the row.
        const int width = symbolRow.getWidth() / static_cast<int>(buttons.size());
        for (auto& button : buttons)
            button->setBounds(symbolRow.removeFromLeft(width).reduced(2));

        // The lower half's height is the layout unit: with a 110-pixel strip, unit is 55, the app
        // name gets 165 pixels, save and category 110 each, and the icon area 330, room for six
        // square icons.
        const int unit = area.getHeight();
        appName.setBounds(area.removeFromLeft(3 * unit).reduced(4));
        save.setBounds(area.removeFromLeft(2 * unit).reduced(4, unit / 5));
        category.setBounds(area.removeFromLeft(2 * unit).reduced(4, unit / 5));
        iconArea = area.removeFromLeft(6 * unit);
    }

    void paintOverChildren(juce::Graphics& g) override
    {
        // Two undo paths are made because index 1 is mirrored into redo below.
        const std::unique_ptr<IconPath> icons[] = {std::make_unique<UndoPath>(), std::make_unique<UndoPath>(),
                                                   std::make_unique<DicePath>(), std::make_unique<WebUrlPath>(),
                                                   std::make_unique<PresetPackPath>(), std::make_unique<StarPath>()};
        const auto side = static_cast<float>(iconArea.getHeight());
        const float line = UIMetrics::of(*this).lineWidth();
        // Each icon is built at the origin in a square of the icon area's height, then shifted
        // right by its index times that side, so the icons sit edge to edge.
        for (std::size_t i = 0; i < std::size(icons); ++i)
        {
            auto path = icons[i]->getPath(0.0f, 0.0f, side, side);
            // The redo symbol is the undo symbol mirrored.
            if (i == 1)
                path.applyTransform(juce::AffineTransform::scale(-1.0f, 1.0f).translated(side, 0.0f));
            path.applyTransform(
                juce::AffineTransform::translation(static_cast<float>(iconArea.getX()) + side * static_cast<float>(i),
                                                   static_cast<float>(iconArea.getY())));
            g.setColour(juce::Colours::white);
            // The last icon, the star, is filled; the others are stroked with the metrics' line
            // width.
            if (i == 5)
                g.fillPath(path);
            else
                g.strokePath(path, juce::PathStrokeType(line, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }
    }

private:
    ButtonLookAndFeel symbols;
    PresetButtonLookAndFeel shell;
    AppNameButtonLookAndFeel appNameLook;
    std::vector<std::unique_ptr<juce::ToggleButton>> buttons;
    juce::TextButton save{"SAVE"};
    juce::TextButton appName{"ZEFRIN Chorus"};
    juce::ToggleButton category{"ambient"};
    juce::Rectangle<int> iconArea;
};

// Every control kind, normal and dimmed, in a window of an editor of the given height.
class ControlGallery
{
public:
    // The member order matters here: cellWidth, cellHeight and titleStrip are declared before
    // window, so they are already set when the window's size is computed from them. At height 330
    // the cells are 85 by 89 with a 19-pixel title strip, and the window is 9 × 85 + 16 = 781 wide
    // and 2 × (178 + 19) + 32 + 110 = 536 high.
    explicit ControlGallery(int editorHeight)
        : cellWidth(editorHeight * 26 / 100), cellHeight(editorHeight * 27 / 100),
          titleStrip(editorHeight * 6 / 100),
          window(columns * cellWidth + 2 * border,
                 2 * (rowsPerState * cellHeight + titleStrip) + 4 * border + editorHeight / 3, editorHeight)
    {
        for (const bool dimmed : {false, true})
            addControls(dimmed);
        // The symbol strip takes the bottom third of an editor height, inside the border.
        window.addAndMakeVisible(symbolStrip);
        symbolStrip.setBounds(border, window.getHeight() - editorHeight / 3 - border, window.getWidth() - 2 * border,
                              editorHeight / 3);
        // Runs over both states' controls, 30 in all, only after every control exists.
        for (auto& control : controls)
            control->update();
        for (auto& control : controls)
            control->refreshTitleColour();
    }

    // Feeds are cleared before controls because each feed was built from an oscilloscope container
    // that controls owns.
    ~ControlGallery()
    {
        feeds.clear();
        controls.clear();
    }

    // Renders the window with its children at scale 1, so image pixels match component
    // coordinates.
    juce::Image snapshot() { return window.createComponentSnapshot(window.getLocalBounds(), true, 1.0f); }

    UIContainer& control(std::size_t index) { return *controls[index]; }
    // Must equal the number of add calls in addControls; the dimmed twin of control i is at i +
    // controlsPerState.
    static constexpr std::size_t controlsPerState = 15;
    juce::Rectangle<int> windowBounds() const { return window.getLocalBounds(); }

private:
    class Window : public EditorWindow
    {
    public:
        // The layout metrics are written for the editor height rather than the window size, so the
        // controls are sized as they would be in an editor of that height.
        Window(int width, int height, int editorHeight) : EditorWindow(width, height)
        {
            metrics.writeFirstLayout(static_cast<float>(editorHeight), false, false);
            metrics.currentHeight = static_cast<float>(editorHeight);
        }
    };

    static constexpr int columns = 9;
    static constexpr int rowsPerState = 2;
    static constexpr int border = 8;

    // The cells of one state's sections start below the section titles.
    juce::Rectangle<int> cell(bool dimmed, int row, int column, int columnSpan = 1) const
    {
        // The dimmed rows start below the normal rows, a second title strip and two borders. At
        // height 330 the normal cells start at y 27 and the dimmed cells at 27 + 178 + 19 + 16 =
        // 240.
        const int top = border + titleStrip + (dimmed ? rowsPerState * cellHeight + titleStrip + 2 * border : 0);
        // One extra pixel in width and height makes neighbouring cells overlap by a line. For
        // example, cell(false, 1, 2) at height 330 is at (178, 116), 86 by 90.
        return {border + column * cellWidth, top + row * cellHeight, columnSpan * cellWidth + 1, cellHeight + 1};
    }

    template <typename Container>
    Container& add(std::unique_ptr<Container> container, juce::Rectangle<int> bounds, juce::Colour colour, bool dimmed,
                   juce::AudioProcessorValueTreeState& state)
    {
        // The reference is taken before the unique_ptr is moved into controls; the object stays
        // where it is, so the returned reference remains usable by the caller.
        auto& added = *container;
        added.attach(state);
        added.setColour(colour);
        window.addAndMakeVisible(added);
        added.setBounds(bounds);
        added.setDimmed(dimmed);
        controls.push_back(std::move(container));
        return added;
    }

    void addBackdrop(bool dimmed, const char* title, juce::Colour colour, int row, int column, int span)
    {
        // An empty section: its backdrop and title, with the controls laid over it.
        auto& backdrop = backdrops.emplace_back(std::make_unique<Section>(std::vector<SectionColumn>{}, title, colour));
        // The backdrop and its children ignore the mouse, so only the controls laid over it take
        // clicks.
        backdrop->setInterceptsMouseClicks(false, false);
        window.addAndMakeVisible(*backdrop);
        // A negative top trim moves the top up by one title strip, so the title sits above the
        // first row and the height spans both rows.
        backdrop->setBounds(cell(dimmed, row, column, span)
                                .withTrimmedTop(-titleStrip)
                                .withHeight(rowsPerState * cellHeight + titleStrip));
    }

    ParameterBase* entry(int index) { return entryAt(processor, index); }
    // Group containers take raw Parameter pointers from the kernel's list rather than the
    // processor's entries.
    Parameter* parameter(int index) { return processor.kernel->getParameterList()->parameterAt(index); }

    void addControls(bool dimmed)
    {
        addBackdrop(dimmed, dimmed ? "INPUT (DIMMED)" : "INPUT", inputGreen, 0, 0, 2);
        addBackdrop(dimmed, dimmed ? "CHORUS (DIMMED)" : "CHORUS", UIColours::accent, 0, 2, 6);
        // The mix section has the same title in both states.
        addBackdrop(dimmed, "MIX", UIColours::mutedGrey, 0, 8, 1);
        auto& state = processor.parameters;
        // Returns the list it is given; the callers pass an empty list.
        const auto titleless = [](std::vector<std::string> options) { return options; };

        add(std::make_unique<KnobContainer>(entry(cp::inputGain), "Gain", titleless({})), cell(dimmed, 0, 0), inputGreen,
            dimmed, state);
        auto& filterType = add(std::make_unique<RadioContainer>(entry(cp::inputFilterType), "Filter Type",
                                                                std::vector<std::string>{"lowshelf", "hipass"}),
                               cell(dimmed, 0, 1), inputGreen, dimmed, state);
        filterType.buttonLookAndFeel.drawSymbol = true;
        auto& mode = add(std::make_unique<RadioContainer>(entry(cp::stereoWidth), "Mode",
                                                          std::vector<std::string>{"A", "B", "C"}),
                         cell(dimmed, 1, 0), inputGreen, dimmed, state);
        // These flags change the layout, so resized() is called again; add has already set the
        // bounds and laid the radio out once.
        mode.proportional = true;
        mode.horizontal = true;
        mode.resized();
        // Trimming a third from top and bottom leaves the button in the middle third; at height
        // 330 that is 90 − 29 − 29 = 32 pixels.
        add(std::make_unique<SimpleButtonContainer>(entry(cp::feedback), "Reset"),
            cell(dimmed, 1, 1).withTrimmedTop(cellHeight / 3).withTrimmedBottom(cellHeight / 3), inputGreen, dimmed,
            state);

        add(std::make_unique<KnobContainer>(entry(cp::delayLineCount), "Delay Lines", titleless({})), cell(dimmed, 0, 2),
            UIColours::accent, dimmed, state);
        auto lampKnob = std::make_unique<KnobContainer>(entry(cp::delayTime), "Time", titleless({}));
        // The knob's indicator reads the oscilloscope entry; dynamic_cast gives null if that entry
        // is no ParameterUI.
        lampKnob->indicatorParameter = dynamic_cast<ParameterUI*>(entry(cp::oscilloscope));
        auto& lit = add(std::move(lampKnob), cell(dimmed, 1, 2), UIColours::accent, dimmed, state);
        *lit.indicatorValue = 1.0f;
        // The oscilloscope spans three columns of the top chorus row; its feed is built from it
        // and the processor and kept in feeds.
        auto& oscilloscope = add(std::make_unique<MultiOscilloscopeContainer>(entry(cp::oscilloscope), ""),
                                 cell(dimmed, 0, 3, 3), UIColours::accent, dimmed, state);
        feeds.push_back(std::make_unique<ChorusOscilloscopeFeed>(oscilloscope, processor));
        // The curves are paused at a fixed elapsed time so that each snapshot draws the same
        // moment.
        oscilloscope.curves->paused = true;
        oscilloscope.curves->elapsedMs = 900.0f;
        add(std::make_unique<KnobContainer>(entry(cp::modulationDepthLeft), "Left Depth", titleless({})),
            cell(dimmed, 1, 3), UIColours::accent, dimmed, state);
        auto& link = add(std::make_unique<OnOffContainer>(entry(cp::equalDepths), "", std::vector<std::string>{"=", "="}),
                         cell(dimmed, 1, 4), UIColours::accent, dimmed, state);
        // Compact mode changes the layout after add already laid it out, hence the second
        // resized().
        link.compact = true;
        link.resized();
        add(std::make_unique<KnobContainer>(entry(cp::modulationDepthRight), "Right Depth", titleless({})),
            cell(dimmed, 1, 5), UIColours::accent, dimmed, state);
        // The single option string lists the waveform symbols the knob draws.
        add(std::make_unique<WaveformKnobContainer>(entry(cp::stereoWidth), "Shape",
                                                    std::vector<std::string>{"waveform|sin|tri|saw|sqr"}),
            cell(dimmed, 0, 6), UIColours::accent, dimmed, state);
        // The equal-depths parameter appears twice, so two of the three buttons follow one
        // parameter.
        add(std::make_unique<OnOffGroupContainer>(std::vector<Parameter*>{parameter(cp::equalDepths),
                                                                          parameter(cp::inputFilterType),
                                                                          parameter(cp::equalDepths)},
                                                  "Group", std::vector<std::string>{"Link", "Hi", "Sync"}),
            cell(dimmed, 1, 6), UIColours::accent, dimmed, state);
        // The bit-flags group binds to the separate flags processor's state, not the chorus state.
        add(std::make_unique<BitFlagsGroupContainer>(&flagsParameter, "Voices", std::vector<std::string>{"1", "2", "3"}),
            cell(dimmed, 0, 7), UIColours::accent, dimmed, flags.state);
        add(std::make_unique<OnOffContainer>(entry(cp::equalDepths), "Link", titleless({})), cell(dimmed, 1, 7),
            UIColours::accent, dimmed, state);

        // Dry/wet spans both rows of the single mix column; narrow layout is applied with a second
        // resized().
        auto& dryWet = add(std::make_unique<SliderContainer>(entry(cp::dryWet), "Dry/Wet", titleless({})),
                           cell(dimmed, 0, 8).withHeight(rowsPerState * cellHeight), UIColours::mutedGrey, dimmed,
                           state);
        dryWet.narrow = true;
        dryWet.resized();
    }

    const int cellWidth;
    const int cellHeight;
    const int titleStrip;
    ChorusProcessor processor;
    FlagsProcessor flags;
    // Declared before window and the controls, so it exists when the Voices control is bound to
    // it.
    Parameter flagsParameter = makeFlagsParameter();
    Window window;
    std::vector<std::unique_ptr<Section>> backdrops;
    std::vector<std::unique_ptr<UIContainer>> controls;
    std::vector<std::unique_ptr<ChorusOscilloscopeFeed>> feeds;
    // Declared last, so it is destroyed first, before the window it was added to.
    SymbolStrip symbolStrip;
};

class ControlGalleryTest : public testing::TestWithParam<int>
{
};

TEST_P(ControlGalleryTest, RendersEveryControlKindNormalAndDimmed)
{
    // The test is parameterised by editor height, and the screenshot file name carries that
    // height.
    const int editorHeight = GetParam();
    ControlGallery gallery(editorHeight);
    const auto image = gallery.snapshot();

    const auto file = writeScreenshot(image, "controls-" + juce::String(editorHeight));
    ASSERT_TRUE(file.existsAsFile());
    // The 10000-byte floor means the file holds a real image.
    EXPECT_GT(file.getSize(), 10000);

    // The editor's background where no section is.
    EXPECT_EQ(image.getPixelAt(2, 2), UIColours::background);

    // The first knob of the chorus section: accent ring when lit, the dimmed alpha when not.
    auto& knob = gallery.control(4);
    // Index 4 is the fifth control added in the normal state: the Delay Lines knob, after the four
    // input controls.
    ASSERT_NE(dynamic_cast<KnobContainer*>(&knob), nullptr);
    EXPECT_EQ(largestAlphaOf(snapshotOf(knob), UIColours::accent), 0xff);
    auto& dimmedKnob = gallery.control(4 + ControlGallery::controlsPerState);
    ASSERT_TRUE(dimmedKnob.dimmed);
    // The dimmed twin draws its accent at most at alpha 0x66, and its title uses the same alpha on
    // white.
    EXPECT_EQ(largestAlphaOf(snapshotOf(dimmedKnob), UIColours::accent), 0x66);
    EXPECT_EQ(dimmedKnob.titleLabel->findColour(juce::Label::textColourId), juce::Colour(0x66ffffff));
    EXPECT_EQ(knob.titleLabel->findColour(juce::Label::textColourId), juce::Colour(0xffffffff));
}

// Two editor heights, so every size derived from the height is exercised at two scales.
INSTANTIATE_TEST_SUITE_P(EditorHeights, ControlGalleryTest, testing::Values(330, 495));
} // namespace
