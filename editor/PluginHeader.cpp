/*
 * Builds and runs the strip across the top of the editor. The constructor creates the overlays
 * manager with the header as the browser's delegate, loads the artwork, renders the icon images
 * and wires every button to a private action or to the delegate. resized() places everything from
 * the margin width. The editor sets presetManager and delegate afterwards; refresh() and
 * showCurrentPreset() then read the current preset from the manager and bring the name button and
 * the browser in line with it. Requests from the browser are forwarded to the editor's delegate,
 * and saves and deletes are checked against the preset that is current.
 */
#include "editor/PluginHeader.h"

#include "editor/HeaderArtwork.h"
#include "editor/WebPageLauncher.h"
#include "presets/PresetManager.h"
#include "ui/lookandfeel/IconPath.h"
#include "ui/lookandfeel/UIColours.h"
#include "ui/lookandfeel/UIMetrics.h"

#include <algorithm>
#include <locale>
#include <sstream>
#include <tuple>

namespace
{
// Icons are rendered once at 100 x 100 pixels, and the image buttons rescale them to their bounds.
constexpr int headerIconSize = 100;
constexpr float diceStrokeFactor = 1.0f;
// The undo and redo arrows are stroked half again as thick as the dice.
constexpr float arrowStrokeFactor = 1.5f;
const juce::Colour updateRed{0xffff6759};
const juce::Colour presetNameOutline{0xff808080};

// Asks for the icon's outline inside the 100 x 100 square at the origin that renderIconImage draws
// into.
juce::Path headerIconPathOf(const IconPath& icon)
{
    const auto size = static_cast<float>(headerIconSize);
    return icon.getPath(0.0f, 0.0f, size, size);
}

// Sets the off and on body colours and the on-state text colour; the look-and-feel set on each
// button decides how they are drawn.
void colourHeaderTextButton(juce::TextButton& button, juce::Colour body, juce::Colour pressedBody,
                            juce::Colour outline)
{
    button.setColour(juce::TextButton::buttonColourId, body);
    button.setColour(juce::TextButton::buttonOnColourId, pressedBody);
    button.setColour(juce::TextButton::textColourOnId, outline);
}
} // namespace

PluginHeader::PluginHeader(const HeaderContents& contents)
{
    overlaysManager = std::make_unique<OverlaysManager>(this, contents.logoSvg, contents.aboutImage,
                                                        contents.showsPackInfo, contents.presetCategories);
    // A non-owning shortcut to the browser; the manager, held by the header, keeps the browser
    // alive.
    browser = overlaysManager->presetBrowser.get();

    helpDrawable = HeaderArtwork::createHelpIcon();
    emblemDrawable = HeaderArtwork::createEmblem();
    helpButton.setImages(helpDrawable.get());
    webLinkButton.setImages(emblemDrawable.get());

    // The supplied SVG logo is used when it yields a drawable. Otherwise the header image is shown
    // in an image button, which is not resized to fit the image.
    if (contents.logoSvg != nullptr)
        logoDrawable = juce::Drawable::createFromSVG(*contents.logoSvg);
    if (logoDrawable != nullptr)
    {
        logoButton.setImages(logoDrawable.get());
        addAndMakeVisible(logoButton);
    }
    else
    {
        useIconImage(logoImageButton, contents.headerImage, false);
        addAndMakeVisible(logoImageButton);
    }

    // These buttons take the image size here, until resized() gives them their bounds.
    useIconImage(randomButton, renderIconImage(headerIconPathOf(DicePath()), headerIconSize, diceStrokeFactor),
                 true);
    const auto undoPath = headerIconPathOf(UndoPath());
    useIconImage(undoButton, renderIconImage(undoPath, headerIconSize, arrowStrokeFactor), true);
    // Redo is undo mirrored: the transform maps x to 100 - x and keeps y, so a point at x = 20
    // lands at x = 80.
    auto redoPath = undoPath;
    redoPath.applyTransform(juce::AffineTransform(-1.0f, 0.0f, static_cast<float>(headerIconSize), 0.0f, 1.0f, 0.0f));
    useIconImage(redoButton, renderIconImage(redoPath, headerIconSize, arrowStrokeFactor), true);

    for (auto* child : {static_cast<juce::Component*>(&productNameButton), static_cast<juce::Component*>(&helpButton),
                        static_cast<juce::Component*>(&webLinkButton), static_cast<juce::Component*>(&updateButton),
                        static_cast<juce::Component*>(&randomButton), static_cast<juce::Component*>(&undoButton),
                        static_cast<juce::Component*>(&redoButton)})
        addAndMakeVisible(child);
    // All children are added first. Help and update then stay hidden until refresh() finds a help
    // address or a newer version, and undo and redo start disabled.
    helpButton.setVisible(false);
    updateButton.setVisible(false);
    undoButton.setEnabled(false);
    redoButton.setEnabled(false);

    // The arrows and the name button are children of presetBar, so resized() places them in the
    // bar's own coordinates.
    addAndMakeVisible(presetBar);
    presetBar.addAndMakeVisible(previousButton);
    presetBar.addAndMakeVisible(presetNameButton);
    presetBar.addAndMakeVisible(nextButton);

    productNameButton.setLookAndFeel(&productNameLookAndFeel);
    // The product name stays transparent until pressed. The update button is red and later takes
    // the product name's bounds, on top of it.
    colourHeaderTextButton(productNameButton, juce::Colours::transparentBlack, UIColours::background,
                           juce::Colours::transparentBlack);
    updateButton.setLookAndFeel(&presetButtonLookAndFeel);
    colourHeaderTextButton(updateButton, updateRed, UIColours::background, updateRed);
    presetNameButton.setLookAndFeel(&presetButtonLookAndFeel);
    colourHeaderTextButton(presetNameButton, UIColours::background, UIColours::background, presetNameOutline);

    previousButton.onClick = [this] { selectPreviousPreset(); };
    nextButton.onClick = [this] { selectNextPreset(); };
    presetNameButton.onClick = [this] { togglePresetBrowser(); };
    logoImageButton.onClick = [this] { toggleAboutOverlay(); };
    logoButton.onClick = [this] { toggleAboutOverlay(); };
    productNameButton.onClick = [this] { toggleAboutOverlay(); };
    // The link address is fixed. The update address depends only on the product code, which the
    // lambda copies at construction.
    webLinkButton.onClick = [] { WebPageLauncher::open(webLinkAddress()); };
    // Random, undo and redo do nothing until the editor sets the delegate.
    randomButton.onClick = [this] {
        if (delegate != nullptr)
            delegate->randomise();
    };
    undoButton.onClick = [this] {
        if (delegate != nullptr)
            delegate->undo();
    };
    redoButton.onClick = [this] {
        if (delegate != nullptr)
            delegate->redo();
    };
    updateButton.onClick = [code = contents.productCode] { WebPageLauncher::open(updateAddress(code)); };
    // The address is read at the click: it may change while the editor is open. An empty one
    // opens nothing.
    helpButton.onClick = [this] {
        if (helpAddress.isNotEmpty())
            WebPageLauncher::open(juce::URL(helpAddress));
    };
}

PluginHeader::~PluginHeader()
{
    // Only these three text buttons were given a custom look-and-feel, so each is reset to the
    // default here.
    presetNameButton.setLookAndFeel(nullptr);
    productNameButton.setLookAndFeel(nullptr);
    updateButton.setLookAndFeel(nullptr);
}

juce::URL PluginHeader::webLinkAddress()
{
    return juce::URL("https://zefrin.example.com");
}

juce::URL PluginHeader::updateAddress(const std::string& productCode)
{
    return juce::URL("https://zefrin.example.com/update/" + juce::String(productCode));
}

// Returns a transparent square, left blank for an empty path. The stroke width scales with the
// size: at 100 pixels it is 100 / 30 ≈ 3.33 for the dice and 5 for the arrows.
juce::Image PluginHeader::renderIconImage(const juce::Path& path, int size, float strokeFactor)
{
    juce::Image image(juce::Image::ARGB, size, size, true);
    if (path.isEmpty())
        return image;
    juce::Graphics g(image);
    g.setColour(UIColours::white);
    g.strokePath(path, juce::PathStrokeType(static_cast<float>(size) / 30.0f * strokeFactor,
                                            juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    return image;
}

void PluginHeader::useIconImage(juce::ImageButton& button, const juce::Image& image, bool resizeToImage)
{
    const auto clear = juce::Colours::transparentBlack;
    // Uses one image for the normal, over and down states, at opacities 1, 0.9 and 0.6 with no
    // overlay colour. The final 0 is the hit-test alpha threshold, so every pixel of the button
    // counts as a hit.
    button.setImages(resizeToImage, true, true, image, 1.0f, clear, image, 0.9f, clear, image, 0.6f, clear, 0.0f);
}

void PluginHeader::setPresetName(const juce::String& name)
{
    // Never marks the name before the editor sets a preset manager; otherwise a modified "Pad"
    // shows as "*Pad".
    const bool modified = presetManager != nullptr && presetManager->presetModified.load();
    presetNameButton.setButtonText(modified ? "*" + name : name);
}

void PluginHeader::setPresetList(const std::vector<Preset*>& presets)
{
    browser->setPresets(presets);
}

void PluginHeader::showCurrentPreset()
{
    auto* current = getCurrentPreset();
    // With no current preset, the name shows noCurrentPresetName and the browser follows null,
    // which clears its highlight.
    setPresetName(current != nullptr ? current->name : noCurrentPresetName);
    browser->followPreset(current);
    browser->cancelConfirmationUnlessFor(current);
}

void PluginHeader::refresh()
{
    showCurrentPreset();

    // refresh() only ever shows these two buttons. The version check runs only while the update
    // button is still hidden and a latest version is known.
    if (helpAddress.isNotEmpty() && !helpButton.isVisible())
        helpButton.setVisible(true);

    if (latestVersion.isNotEmpty() && !updateButton.isVisible() && isNewerVersion(latestVersion))
        updateButton.setVisible(true);
}

void PluginHeader::parseVersion(int& major, int& minor, int& patch, const std::string& text)
{
    // The classic locale keeps locale-specific number formats out of the reads.
    std::istringstream stream(text);
    stream.imbue(std::locale::classic());
    int* const parts[] = {&major, &minor, &patch};
    for (std::size_t i = 0; i < 3; ++i)
    {
        // Each later part skips one separator character. clear() first lifts a failure, so the
        // next part still tries: "1.10.3" gives 1, 10, 3, and "2.5" gives 2, 5, 0.
        if (i > 0)
        {
            stream.clear();
            stream.ignore(1);
        }
        if (!(stream >> *parts[i]))
            *parts[i] = 0;
    }
}

bool PluginHeader::isNewerVersion(const juce::String& version)
{
    int runningMajor = 0, runningMinor = 0, runningPatch = 0;
    int major = 0, minor = 0, patch = 0;
    parseVersion(runningMajor, runningMinor, runningPatch, JucePlugin_VersionString);
    parseVersion(major, minor, patch, version.toStdString());
    // std::tie compares the parts in order: running 1.2.9 against 1.10.0 compares 2 with 10 and
    // reports the latter as newer, where comparing text would not.
    return std::tie(runningMajor, runningMinor, runningPatch) < std::tie(major, minor, patch);
}

void PluginHeader::toggleAboutOverlay()
{
    auto* about = overlaysManager->aboutOverlay.get();
    // Hides every overlay if the about overlay is up; otherwise shows it alone, which also closes
    // the browser or an alert.
    overlaysManager->showOnly(about->isVisible() ? nullptr : about);
}

void PluginHeader::showAlert(const juce::String& text)
{
    overlaysManager->showAlert(text);
}

void PluginHeader::togglePresetBrowser()
{
    // Opening shows the browser alone, and closing hides every overlay. The delegate is told the
    // visibility read back after the switch.
    const bool wasHidden = !browser->isVisible();
    overlaysManager->showOnly(wasHidden ? browser : nullptr);
    if (delegate == nullptr)
        return;
    if (browser->isVisible())
        delegate->presetBrowserOpened();
    else
        delegate->presetBrowserClosed();
}

int PluginHeader::selectedRowInBrowser() const
{
    const Preset* selected = presetManager != nullptr ? presetManager->getSelectedPreset() : nullptr;
    // Gives -1 when there is no manager or no selected preset.
    return selected != nullptr ? browser->presetModel.indexOf(selected) : -1;
}

void PluginHeader::selectNextPreset()
{
    const int rows = browser->presetModel.getNumRows();
    const int i = selectedRowInBrowser();
    // Wraps around: from the last row, or from no row (-1), next goes to row 0. With 5 rows, row 4
    // goes to 0.
    selectBrowserRow(i + 1 < rows ? i + 1 : 0);
}

void PluginHeader::selectPreviousPreset()
{
    const int rows = browser->presetModel.getNumRows();
    const int i = selectedRowInBrowser();
    // From row 0, or from no row, previous goes to the last row. With no rows the target is -1,
    // which selectBrowserRow ignores.
    selectBrowserRow(i - 1 >= 0 && i - 1 < rows ? i - 1 : rows - 1);
}

void PluginHeader::selectBrowserRow(int row)
{
    // The open question names the current preset: loading another would change what it acts on.
    if (browser->isAskingToConfirm())
        return;
    if (row < 0 || row >= browser->presetModel.getNumRows())
        return;
    // Moves the list's selection instead of loading directly, so the preset loads along the same
    // path a click in the list takes.
    browser->presetList.selectRow(row);
}

void PluginHeader::resized()
{
    // Everything scales from the margin width m: controls sit 2m from the top and bottom and are
    // squares of the remaining height. With m = 10 in a 1000 x 100 header, o = 20, b = 10, usable
    // = 980 and side = 60.
    const float m = UIMetrics::of(*this).marginWidth();
    const auto o = static_cast<int>(2.0f * m);
    const auto b = static_cast<int>(m);
    const int usable = std::max(0, getWidth() - 2 * b);
    const int side = std::max(0, getHeight() - 2 * o);
    const auto sideF = static_cast<float>(side);

    // The logo starts at 2m + b, which is 30 in the example. Both logo buttons share this spot,
    // but only the one added in the constructor is visible.
    const auto logoX = static_cast<int>(2.0f * m + static_cast<float>(b));
    logoImageButton.setBounds(logoX, o, side, side);
    logoButton.setBounds(logoX, o, side, side);

    const auto helpSide = static_cast<int>(0.5f * sideF);
    // The help icon is half a side, centred vertically: 30 pixels at (850, 35) in the example. The
    // link sits at x = 910.
    helpButton.setBounds(usable - 2 * side - b, static_cast<int>((sideF - 0.5f * sideF) * 0.5f + static_cast<float>(o)),
                         helpSide, helpSide);
    webLinkButton.setBounds(usable - side - b, o, side, side);

    // The preset bar is a quarter of the usable width, centred: 245 wide at x = 377 in the
    // example.
    const auto barWidth = static_cast<int>(0.25f * static_cast<float>(usable));
    const auto barX = static_cast<int>(static_cast<float>(usable - barWidth) * 0.5f + static_cast<float>(b));
    presetBar.setBounds(barX, o, barWidth, side);
    const auto arrow = static_cast<int>(0.6f * sideF);
    const int arrowY = o + (side - arrow) / 2;
    previousButton.setBounds(0, arrowY, arrow, arrow);
    nextButton.setBounds(barWidth - arrow, arrowY, arrow, arrow);
    // The name fills the space between the arrows, with gaps of 2 and 4 pixels. std::max keeps its
    // right edge from passing its left edge when the bar is too narrow.
    const int nameLeft = previousButton.getRight() + 2;
    presetNameButton.setBounds(
        juce::Rectangle<int>::leftTopRightBottom(nameLeft, 0, std::max(nameLeft, nextButton.getX() - 4), side));

    // The product name runs from just past the logo to 4 pixels before the bar (x = 94, width 279
    // in the example). The update button takes the same bounds, on top of it.
    const auto nameX = static_cast<int>(2.0f * m + static_cast<float>(b) + sideF + 4.0f);
    productNameButton.setBounds(nameX, o, barX - nameX - 4, side);
    updateButton.setBounds(productNameButton.getBounds());

    // Random sits one arrow width past the bar's right edge (x = 658), undo one more arrow width
    // on (754), and redo right after it (814).
    randomButton.setBounds(barX + arrow + barWidth, o, side, side);
    undoButton.setBounds(randomButton.getRight() + arrow, o, side, side);
    redoButton.setBounds(undoButton.getRight(), o, side, side);
}

void PluginHeader::directorySelected(PresetDirectory* directory)
{
    if (delegate == nullptr)
        return;
    delegate->directorySelected(directory);
    // The directory change may change the current preset, so it is read and shown straight away.
    showCurrentPreset();
}

void PluginHeader::presetSelected(Preset* preset)
{
    if (delegate == nullptr)
        return;
    delegate->presetSelected(preset);
    // Drops any pending question that no longer names the preset now current.
    browser->cancelConfirmationUnlessFor(getCurrentPreset());
}

Preset* PluginHeader::getCurrentPreset()
{
    return presetManager != nullptr ? presetManager->getCurrentPreset() : nullptr;
}

// Saves nothing if another preset became current after the user confirmed. When no preset is
// current, it saves as a new preset, using the last save-as name and the manager's selected
// categories.
void PluginHeader::savePreset(Preset* confirmed)
{
    if (delegate == nullptr || presetManager == nullptr)
        return;
    auto* current = presetManager->getCurrentPreset();
    // Another preset was loaded after the user confirmed: what was confirmed is not this one.
    if (confirmed != current)
        return;
    if (current != nullptr)
        delegate->savePreset(current);
    else
        delegate->savePresetAs(lastSaveAsName, presetManager->selectedCategories);
}

void PluginHeader::savePresetAs(juce::String name, std::vector<juce::String> categories)
{
    if (delegate == nullptr)
        return;
    // Remembers the name, so a later overwrite with no current preset can reuse it.
    lastSaveAsName = name;
    delegate->savePresetAs(std::move(name), std::move(categories));
}

void PluginHeader::deletePreset(Preset* confirmed)
{
    if (delegate == nullptr || presetManager == nullptr)
        return;
    // Deletes only a non-null preset that is still the current one; any mismatch does nothing.
    if (auto* current = presetManager->getCurrentPreset(); current != nullptr && confirmed == current)
        delegate->deletePreset(current);
}

// This and the next two methods only forward when a delegate is set; without one the change is
// dropped.
void PluginHeader::categoriesChanged(std::vector<juce::String> selected)
{
    if (delegate != nullptr)
        delegate->categoriesChanged(std::move(selected));
}

void PluginHeader::searchTextChanged(juce::String text)
{
    if (delegate != nullptr)
        delegate->searchTextChanged(std::move(text));
}

void PluginHeader::favouriteToggled()
{
    if (delegate != nullptr)
        delegate->favouriteToggled();
}
