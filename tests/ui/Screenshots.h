#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ui_test
{
// Screenshots land next to the test program, in "gallery", for a person to look at.
inline juce::File screenshotFolder()
{
    return juce::File::getSpecialLocation(juce::File::currentExecutableFile)
        .getParentDirectory()
        .getChildFile("gallery");
}

// Writes the image as name.png into the screenshot folder; answers the file, or an invalid
// file when writing failed.
inline juce::File writeScreenshot(const juce::Image& image, const juce::String& name)
{
    const auto folder = screenshotFolder();
    if (!folder.createDirectory())
        return {};
    const auto file = folder.getChildFile(name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream(file);
    juce::PNGImageFormat png;
    if (!stream.openedOk() || !png.writeImageToStream(image, stream))
        return {};
    return file;
}
} // namespace ui_test
