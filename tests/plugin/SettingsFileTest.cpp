#include "FavouritesTestSupport.h"
#include "ProcessorTestSupport.h"
#include "presets/PresetFolders.h"
#include "processor/SettingsFileFormat.h"
#include "processor/UserSettings.h"
#include "support/OutsideFiles.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
namespace settings_file_test
{
using namespace favourites_test;
using namespace processor_test;
using test_support::FifoHangGuard;



void removeWhateverIsAt(const juce::File& file)
{
    ::chmod(file.getFullPathName().toRawUTF8(), 0600);
    if (file.isDirectory())
        file.deleteRecursively();
    else
        ::unlink(file.getFullPathName().toRawUTF8());
}

// The settings file as earlier versions wrote it: through the framework's own properties file.
void writeWithTheFramework(const juce::File& file, const juce::StringPairArray& values)
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.millisecondsBeforeSaving = -1;
    juce::PropertiesFile properties(file, options);
    for (const auto& key : values.getAllKeys())
        properties.setValue(key, values[key]);
    ASSERT_TRUE(properties.save());
}

juce::String readWithTheFramework(const juce::File& file, const juce::String& key)
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsCompressedBinary;
    options.millisecondsBeforeSaving = -1;
    return juce::PropertiesFile(file, options).getValue(key);
}

// The framework's compressed binary layout around any content.
juce::MemoryBlock packed(const juce::MemoryBlock& content)
{
    juce::MemoryOutputStream file;
    file.write("CPRP", 4);
    {
        juce::GZIPCompressorOutputStream packer(file, 9);
        packer.write(content.getData(), content.getSize());
    }
    return file.getMemoryBlock();
}

juce::MemoryBlock favouritesContent(const juce::MemoryBlock& value)
{
    juce::MemoryOutputStream content;
    content.writeInt(1);
    content.write("Favourites", 11);
    content.write(value.getData(), value.getSize());
    content.writeByte(0);
    return content.getMemoryBlock();
}

juce::MemoryBlock bytesOf(const std::string& text)
{
    return {text.data(), text.size()};
}

// Instances read the settings file in the test program's own home.
class SettingsFileTest : public testing::Test
{
protected:
    SettingsFileTest()
    {
        removeWhateverIsAt(settingsFile());
        settingsFile().getParentDirectory().createDirectory();
    }
    ~SettingsFileTest() override { removeWhateverIsAt(settingsFile()); }



    // Of an instance made as a host makes one and dropped once its list was first sorted, which
    // reads the favourites again.
    static juce::String favouritesOfAnInstanceMadeAndDropped()
    {
        ChorusProcessor processor;
        processor.timerCallback();
        return favouritesOf(processor);
    }

    static void writeFile(const juce::MemoryBlock& bytes)
    {
        ASSERT_TRUE(settingsFile().replaceWithData(bytes.getData(), bytes.getSize()));
    }
};

// A settings file that is not what the plug-in writes costs an instance nothing: it is made
// quickly with no favourites, and neither it nor the instance's end touches the file.
TEST_F(SettingsFileTest, HostileSettingsFilesLeaveDefaultsAndAreNotTouched)
{
    juce::Random random(26);
    juce::MemoryBlock garbage(4096);
    random.fillBitsRandomly(garbage.getData(), garbage.getSize());
    // Favourites in the plug-in's own format, with 3 MiB after their end.
    auto huge = packed(favouritesContent(bytesOf("FACTORY/RAINBOW\n")));
    {
        juce::MemoryBlock tail(3 << 20);
        random.fillBitsRandomly(tail.getData(), tail.getSize());
        huge.append(tail.getData(), tail.getSize());
    }
    // A favourite followed by 64 MiB of empty lines, packed into about 64 KB.
    juce::MemoryBlock bomb;
    {
        juce::MemoryOutputStream content;
        content.writeInt(1);
        content.write("Favourites\0FACTORY/RAINBOW", 26);
        content.writeRepeatedByte('\n', 64 << 20);
        content.writeByte(0);
        bomb = packed(content.getMemoryBlock());
    }
    const std::string deep = "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"Favourites\">"
                             + [] {
                                   std::string nested;
                                   for (int i = 0; i < 300000; ++i)
                                       nested += "<a>";
                                   return nested;
                               }();

    enum class Make
    {
        bytes,
        unreadableBytes,
        fifo,
        folder
    };
    struct Case
    {
        const char* name;
        Make make;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        {"XML nested 300,000 deep", Make::bytes, bytesOf(deep)},
        {"a FIFO", Make::fifo, {}},
        {"a zlib bomb", Make::bytes, bomb},
        {"a huge file", Make::bytes, huge},
        {"garbage", Make::bytes, garbage},
        {"favourites that are not UTF-8", Make::bytes,
         packed(favouritesContent(bytesOf("FACTORY/RAINBOW\nFACTORY/BRIGHT\xC3\x28\n")))},
        {"favourites without their end", Make::bytes, packed(bytesOf(std::string("\1\0\0\0Favourites\0FACTORY/RAINBOW", 30)))},
        {"the framework's XML format", Make::bytes,
         bytesOf("<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"Favourites\" val=\"FACTORY/RAINBOW&#10;\"/></PROPERTIES>")},
        {"a folder", Make::folder, {}},
        {"a file nobody may read", Make::unreadableBytes, packed(favouritesContent(bytesOf("FACTORY/RAINBOW\n")))},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        removeWhateverIsAt(settingsFile());
        const auto path = settingsFile().getFullPathName().toRawUTF8();
        switch (c.make)
        {
            case Make::bytes:
            case Make::unreadableBytes:
                writeFile(c.bytes);
                if (c.make == Make::unreadableBytes)
                {
                    ASSERT_EQ(::chmod(path, 0), 0);
                }
                break;
            case Make::fifo:
                ASSERT_EQ(::mkfifo(path, 0600), 0);
                break;
            case Make::folder:
                ASSERT_TRUE(settingsFile().createDirectory());
                break;
        }
        const auto before = fingerprintOf(settingsFile());
        FifoHangGuard guard(settingsFile());
        {
            ChorusProcessor processor;
            EXPECT_EQ(favouritesOf(processor), "");
            // The list's first sort reads the favourites again.
            processor.timerCallback();
            EXPECT_EQ(favouritesOf(processor), "");
        }
        EXPECT_FALSE(guard.finish()) << "making the instance waited on the FIFO";
        EXPECT_EQ(fingerprintOf(settingsFile()), before);
    }
}

// Files that earlier versions wrote load, and what this version writes they can read: the
// favourites of presets this instance does not list stay, and so does any other value.
TEST_F(SettingsFileTest, TheFrameworksOwnSettingsFileLoadsAndStaysReadableByIt)
{
    juce::StringPairArray values;
    values.set("Favourites", juce::String::fromUTF8("FACTORY/RAINBOW\nUSER/M\xC3\x89LODIE \xE2\x99\xAA\n"));
    values.set("Window", "left");
    writeWithTheFramework(settingsFile(), values);
    {
        ChorusProcessor processor;
        EXPECT_EQ(favouritesOf(processor), "RAINBOW ");
        find(processor, "BRIGHT")->setFavourite(true);
        processor.presetManager->saveFavourites();
    }
    EXPECT_EQ(readWithTheFramework(settingsFile(), "Favourites"),
              juce::String::fromUTF8("FACTORY/BRIGHT\nFACTORY/RAINBOW\nUSER/M\xC3\x89LODIE \xE2\x99\xAA\n"));
    EXPECT_EQ(readWithTheFramework(settingsFile(), "Window"), "left");
}

// Hosts make and drop instances all the time: one where no star changed leaves the file as it
// was, even when what it reads differs from what it lists.
TEST_F(SettingsFileTest, AnInstanceWhereNoFavouriteChangedWritesNothing)
{
    writeFile(packed(favouritesContent(bytesOf("FACTORY/RAINBOW\nUSER/GONE\n"))));
    const auto before = fingerprintOf(settingsFile());
    EXPECT_EQ(favouritesOfAnInstanceMadeAndDropped(), "RAINBOW ");
    EXPECT_EQ(fingerprintOf(settingsFile()), before);
}

// Deleting a favourite takes it from the favourites; deleting any other preset changes no
// favourite, so it leaves the file alone.
TEST_F(SettingsFileTest, OnlyDeletingAFavouriteRewritesTheFavourites)
{
    ChorusProcessor processor;
    auto& presets = *processor.presetManager;
    ASSERT_TRUE(presets.savePreset("MINE", {}));
    ASSERT_TRUE(presets.savePreset("OTHER", {}));
    find(processor, "RAINBOW")->setFavourite(true);
    find(processor, "MINE")->setFavourite(true);
    presets.saveFavourites();
    ASSERT_EQ(UserSettings().readFavourites(), "USER/MINE\nFACTORY/RAINBOW\n");

    const auto before = fingerprintOf(settingsFile());
    ASSERT_TRUE(presets.deletePreset(find(processor, "OTHER")));
    EXPECT_EQ(fingerprintOf(settingsFile()), before);

    ASSERT_TRUE(presets.deletePreset(find(processor, "MINE")));
    EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/RAINBOW\n");
    EXPECT_EQ(favouritesOf(processor), "RAINBOW ");
}

// With the user presets' folder unusable, the user's favourites among them are neither wiped
// when an instance ends nor when a star is changed.
TEST_F(SettingsFileTest, FavouritesOfAnUnlistableUserFolderSurvive)
{
    const auto userFolder = PresetFolders().userPresetFolder();
    ASSERT_NE(userFolder, juce::File());
    const TemporaryFolder keep("zefrin-user-presets");
    ASSERT_TRUE(userFolder.moveFileTo(keep.get().getChildFile("Presets")));
    // A file in the folder's place: no account, root included, can list it.
    ASSERT_TRUE(userFolder.replaceWithText("not a folder"));

    writeFile(packed(favouritesContent(bytesOf("FACTORY/RAINBOW\nUSER/MINE\n"))));
    const auto before = fingerprintOf(settingsFile());
    EXPECT_EQ(favouritesOfAnInstanceMadeAndDropped(), "RAINBOW ");
    EXPECT_EQ(fingerprintOf(settingsFile()), before);
    {
        ChorusProcessor processor;
        processor.timerCallback();
        find(processor, "RAINBOW")->setFavourite(false);
        find(processor, "BRIGHT")->setFavourite(true);
        processor.presetManager->saveFavourites();
    }
    EXPECT_EQ(UserSettings().readFavourites(), "FACTORY/BRIGHT\nUSER/MINE\n");

    userFolder.deleteFile();
    ASSERT_TRUE(keep.get().getChildFile("Presets").moveFileTo(userFolder));
}
// Another program may fill the favourites with lines that name no preset, up to what the file
// admits: a star that would take the file past that is refused and said, and the file stays as
// it was, readable by the next instance.
TEST_F(SettingsFileTest, AStarThatWouldOverfillTheFileIsRefusedAndTheFileKept)
{
    // The count and the key take 15 bytes and the value's end one: the text fills the rest.
    const auto room = static_cast<std::size_t>(SettingsFileFormat::largestContentSize) - 16;
    std::string lines;
    for (int i = 0;; ++i)
    {
        const auto line = "USER/NOT HERE " + std::to_string(i) + "\n";
        if (lines.size() + line.size() > room)
            break;
        lines += line;
    }
    writeFile(packed(favouritesContent(bytesOf(lines))));
    ASSERT_TRUE(UserSettings().loadFavourites().has_value());
    const auto before = fingerprintOf(settingsFile());
    {
        ChorusProcessor processor;
        processor.timerCallback();
        find(processor, "BRIGHT")->setFavourite(true);
        EXPECT_TRUE(processor.presetManager->saveFavourites().startsWith("Favourite not saved: "));
        EXPECT_FALSE(find(processor, "BRIGHT")->favourite);
    }
    EXPECT_EQ(fingerprintOf(settingsFile()), before);
    ASSERT_TRUE(UserSettings().loadFavourites().has_value());
}
} // namespace settings_file_test
} // namespace
