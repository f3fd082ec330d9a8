#include "FavouritesTestSupport.h"
#include "ProcessorTestSupport.h"
#include "processor/UserSettings.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
using namespace favourites_test;
using namespace processor_test;

// Points HOME at the given bytes for its life.
class HomeAt
{
public:
    explicit HomeAt(const std::string& path) : earlier(std::getenv("HOME")) { setenv("HOME", path.c_str(), 1); }
    ~HomeAt() { setenv("HOME", earlier.c_str(), 1); }
    HomeAt(const HomeAt&) = delete;
    HomeAt& operator=(const HomeAt&) = delete;

private:
    const std::string earlier;
};

std::size_t entriesBelow(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::recursive_directory_iterator(folder),
                                                  std::filesystem::recursive_directory_iterator()));
}

// A home folder whose path, or whose folder list, is not UTF-8 (made in a Latin-1 locale, or
// unpacked from an archive in another encoding): an instance is made and plays, and the user's
// settings and presets are refused with the reason, with nothing written below that home.
TEST(UserFoldersTest, AHomeThatIsNotTextLeavesTheAudioAndSaysWhyPresetsAreRefused)
{
    struct Case
    {
        const char* what;
        std::string homeName;
        std::string folderList;
        const char* reason;
    };
    std::string overlongLetters;
    for (int i = 0; i < 16; ++i)
        overlongLetters += "\xc1\x81";
    const std::vector<Case> cases{
        {"a home path with a stray continuation byte", "\x80" "ric's home folder", "", "HOME"},
        {"a home path with a Latin-1 letter", "voil\xe0 a home folder", "", "HOME"},
        // Each overlong "A" is read as one byte, and copied as two.
        {"overlong forms in the folder list", "home",
         "XDG_DOCUMENTS_DIR=\"$HOME/" + overlongLetters + "\"\nXDG_CONFIG_HOME=\"$HOME/" + overlongLetters + "\"\n",
         "user-dirs.dirs"},
    };
    const TemporaryFolder homes("zefrin-homes");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::filesystem::path home = homes.get().getFullPathName().toStdString() + "/" + c.homeName;
        ASSERT_TRUE(std::filesystem::create_directory(home));
        std::size_t made = 0;
        if (!c.folderList.empty())
        {
            std::filesystem::create_directory(home / ".config");
            std::ofstream(home / ".config" / "user-dirs.dirs", std::ios::binary) << c.folderList;
            made = 2;
        }
        const HomeAt homeAt(home.string());

        EXPECT_EQ(UserSettings::defaultLocation(), juce::File());
        auto processor = makePreparedProcessor();
        processor->timerCallback();
        auto* preset = find(*processor, "BRIGHT");
        ASSERT_NE(preset, nullptr);
        preset->setFavourite(true);
        const auto told = processor->presetManager->saveFavourites();
        EXPECT_TRUE(told.startsWith("Favourite not saved: ")) << told;
        EXPECT_TRUE(told.contains(c.reason)) << told;
        const auto saving = processor->presetManager->savePreset("Mine", {});
        EXPECT_TRUE(saving.getErrorMessage().startsWith("Preset not saved: ")) << saving.getErrorMessage();
        EXPECT_TRUE(saving.getErrorMessage().contains(c.reason)) << saving.getErrorMessage();

        auto audio = testSignal(2, 4800);
        render(*processor, audio, 512);
        EXPECT_GT(audio.getMagnitude(0, 4800), 0.01f);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 4800; ++i)
                ASSERT_TRUE(std::isfinite(audio.getSample(channel, i)));
        EXPECT_EQ(entriesBelow(home), made);
    }
}
} // namespace
