/*
 * Builds the product's preset folders below a documents root and a shared-data root, creating each
 * missing level in turn. A root equal to the empty File, or any level that cannot be created,
 * yields an empty File, so callers compare with juce::File() before using the path.
 */
#include "PresetFolders.h"

#include "files/UserFolders.h"

namespace
{
// An existing folder is used as it is; otherwise creation is tried, and an empty File reports
// failure to productFolder.
juce::File ensureFolder(const juce::File& parent, const juce::String& name)
{
    const auto folder = parent.getChildFile(name);
    if (folder.isDirectory() || folder.createDirectory().wasOk())
        return folder;
    return {};
}

juce::File productFolder(const juce::File& root, const juce::String& sub)
{
    // An undetermined root must not turn into a path below the file system root.
    if (root == juce::File())
        return {};

    auto folder = root;
    juce::StringArray levels{"ZEFRIN", "ZEFRIN Chorus"};
    if (sub.isNotEmpty())
        levels.add(sub);

    // Each level builds on the one before, e.g. sub "Presets" gives root/ZEFRIN/ZEFRIN
    // Chorus/Presets; the loop stops at the first level that fails, so no deeper folder is
    // attempted.
    for (const auto& level : levels)
    {
        folder = ensureFolder(folder, level);
        if (folder == juce::File())
            return {};
    }
    return folder;
}
} // namespace

PresetFolders::PresetFolders()
    : PresetFolders(UserFolders::find(juce::File::userDocumentsDirectory),
                    juce::File::getSpecialLocation(juce::File::commonApplicationDataDirectory))
{
}

PresetFolders::PresetFolders(juce::File documentsRoot, juce::File sharedDataRoot)
    : documents(std::move(documentsRoot)), sharedData(std::move(sharedDataRoot))
{
}

juce::File PresetFolders::getUserPresetFolder(const juce::String& sub) const
{
    return productFolder(documents, sub);
}

juce::File PresetFolders::getSharedPresetFolder(const juce::String& sub) const
{
    return productFolder(sharedData, sub);
}
