#include "support/OutsideText.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

namespace
{
// Names and text from outside that are no UTF-8: a file name made in a Latin-1 locale, a name cut
// inside a character, a name of 0xFF bytes, stray continuation bytes, one that decodes as a
// separator. Every walk of the framework must agree on where each character ends, and none may
// step over the terminator.
struct IllFormedText
{
    const char* what;
    std::string bytes;
};

const std::vector<IllFormedText>& illFormedTexts()
{
    static const std::vector<IllFormedText> texts{
        {"a Latin-1 letter at the end", "Voil\xe0"},
        {"a lone C0 at the end", "Oswald Light \xc0"},
        {"a lone F0 at the end", "Oswald Light \xf0"},
        {"a three-byte lead with one continuation byte at the end", "Oswald\xe0\x80"},
        {"a four-byte lead with two continuation bytes at the end", "Oswald\xf0\x90\x80"},
        {"251 bytes 0xFF and an extension", std::string(251, '\xff') + ".ttf"},
        {"continuation bytes beyond what the lead announces", "\xc1\x81\x81\x81"},
        {"many continuation bytes after a short lead", std::string("\xc1").append(16, '\x81')},
        {"continuation bytes first", "\x80\x80 Oswald"},
        {"a stray continuation byte that decodes as ';'", "\xc1\x81\xbb" "fonts;\xf0"},
        {"an overlong '.' before the extension", "Over\xc0\xae" "long.ttf"},
        {"lead bytes before the extension", std::string(16, '\xf0') + ".ttf"},
    };
    return texts;
}

juce::String stringOf(const std::string& bytes)
{
    return test_support::textAsReadFromOutside(bytes);
}

std::string bytesOf(const juce::String& text)
{
    return text.toStdString();
}

// Where each character starts, and what it is, as the framework's decoder reads the text.
struct Decoded
{
    std::vector<std::size_t> starts;
    std::vector<juce::juce_wchar> characters;
};

Decoded decode(const juce::String& text)
{
    Decoded decoded;
    const auto* start = text.toRawUTF8();
    for (auto p = text.getCharPointer(); p.isNotEmpty();)
    {
        decoded.starts.push_back(static_cast<std::size_t>(p.getAddress() - start));
        decoded.characters.push_back(p.getAndAdvance());
    }
    return decoded;
}

// The characters up to the first that decodes to zero (a lone lead byte), where a conversion's
// copy ends.
std::size_t charactersBeforeAZero(const Decoded& decoded)
{
    const auto zero = std::find(decoded.characters.begin(), decoded.characters.end(), 0);
    return static_cast<std::size_t>(zero - decoded.characters.begin());
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST(IllFormedTextTest, EveryStepForwardAndBackAgreesWithTheDecoderAndStopsAtTheEnd)
{
    for (const auto& [what, bytes] : illFormedTexts())
    {
        SCOPED_TRACE(what);
        const auto text = stringOf(bytes);
        ASSERT_EQ(bytesOf(text), bytes);
        const auto decoded = decode(text);
        const auto* start = text.toRawUTF8();

        std::vector<std::size_t> forward;
        for (auto p = text.getCharPointer(); p.isNotEmpty(); ++p)
        {
            ASSERT_LT(static_cast<std::size_t>(p.getAddress() - start), bytes.size());
            forward.push_back(static_cast<std::size_t>(p.getAddress() - start));
        }
        EXPECT_EQ(forward, decoded.starts);
        EXPECT_EQ(text.length(), static_cast<int>(decoded.starts.size()));

        std::vector<std::size_t> backward;
        for (auto p = text.getCharPointer().findTerminatingNull(); p > text.getCharPointer();)
        {
            --p;
            backward.insert(backward.begin(), static_cast<std::size_t>(p.getAddress() - start));
        }
        EXPECT_EQ(backward, decoded.starts);
    }
}

TEST(IllFormedTextTest, StringOperationsStayInsideTheText)
{
    for (const auto& [what, bytes] : illFormedTexts())
    {
        SCOPED_TRACE(what);
        const auto text = stringOf(bytes);
        const auto decoded = decode(text);
        const auto length = static_cast<int>(decoded.starts.size());
        const auto byteOf = [&](int character) {
            return character < length ? decoded.starts[static_cast<std::size_t>(character)] : bytes.size();
        };

        for (int i = 0; i <= length + 1; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(bytesOf(text.substring(0, i)) + bytesOf(text.substring(i)), bytes);
            EXPECT_EQ(bytesOf(text.substring(i)), bytes.substr(byteOf(std::min(i, length))));
            EXPECT_EQ(text.indexOf(i, "Z"), -1);
            // Counts up to a limit or an end agree with the whole count, past any character that
            // decodes to zero.
            const auto counted = static_cast<std::size_t>(std::min(i, length));
            EXPECT_EQ(text.getCharPointer().lengthUpTo(static_cast<std::size_t>(i)), counted);
            EXPECT_EQ(text.getCharPointer().lengthUpTo(juce::CharPointer_UTF8(text.toRawUTF8() + byteOf(std::min(i, length)))),
                      counted);
            if (i < length)
            {
                EXPECT_EQ(text[i], decoded.characters[static_cast<std::size_t>(i)]);
                auto without = bytes;
                without.erase(byteOf(i), byteOf(i + 1) - byteOf(i));
                EXPECT_EQ(bytesOf(text.replaceSection(i, 1, {})), without);
            }
        }
        EXPECT_EQ(text.getLastCharacter(), decoded.characters.back());
        EXPECT_TRUE(text.matchesWildcard("*", false));
        EXPECT_EQ(text.matchesWildcard("*.ttf", false), endsWith(bytes, ".ttf"));
        EXPECT_EQ(text.matchesWildcard("*.TTF", true), endsWith(bytes, ".ttf"));
    }
}

// A conversion sizes its copy by the characters it counts and writes what it decodes: the two
// must be the same characters.
TEST(IllFormedTextTest, ConversionsHoldWhatTheyDecode)
{
    for (const auto& [what, bytes] : illFormedTexts())
    {
        SCOPED_TRACE(what);
        const auto text = stringOf(bytes);
        const auto expected = charactersBeforeAZero(decode(text));
        EXPECT_EQ(juce::CharPointer_UTF32(text.toUTF32()).length(), expected);
        EXPECT_EQ(std::wcslen(text.toWideCharPointer()), expected);
    }
}

// Tokens end where a break character starts, never before their own start (a copy of a negative
// size), whatever the text; the framework splits font paths this way.
TEST(IllFormedTextTest, TokensCoverTheTextBetweenTheirBreaks)
{
    for (const auto& [what, bytes] : illFormedTexts())
    {
        SCOPED_TRACE(what);
        const auto text = stringOf(bytes);
        const auto decoded = decode(text);
        std::size_t breakBytes = 0;
        int breaks = 0;
        for (std::size_t i = 0; i < decoded.characters.size(); ++i)
        {
            if (decoded.characters[i] == ';' || decoded.characters[i] == ',')
            {
                const auto end = i + 1 < decoded.starts.size() ? decoded.starts[i + 1] : bytes.size();
                breakBytes += end - decoded.starts[i];
                ++breaks;
            }
        }
        juce::StringArray tokens;
        tokens.addTokens(text, ";,", "");
        ASSERT_EQ(tokens.size(), breaks + 1);
        const auto tokenBytes = std::accumulate(tokens.begin(), tokens.end(), std::size_t{0},
                                                [](std::size_t sum, const juce::String& token) {
                                                    return sum + bytesOf(token).size();
                                                });
        EXPECT_EQ(tokenBytes + breakBytes, bytes.size());
    }
}

// Such names in a folder: listed with and without a wildcard, each named and judged by its
// extension as its bytes say.
TEST(IllFormedTextTest, FolderListingsNameSuchFilesAsTheyAre)
{
    const TemporaryFolder folder("zefrin-ill-formed-names");
    const std::filesystem::path path = folder.get().getFullPathName().toStdString();
    std::size_t withExtension = 0;
    for (const auto& [what, bytes] : illFormedTexts())
    {
        std::ofstream(path / bytes) << what;
        withExtension += endsWith(bytes, ".ttf") ? 1 : 0;
    }

    std::vector<std::string> listed;
    for (const auto& entry : juce::RangedDirectoryIterator(folder.get(), false, "*", juce::File::findFiles))
        listed.push_back(bytesOf(entry.getFile().getFileName()));
    EXPECT_EQ(listed.size(), illFormedTexts().size());
    for (const auto& [what, bytes] : illFormedTexts())
    {
        SCOPED_TRACE(what);
        EXPECT_EQ(std::count(listed.begin(), listed.end(), bytes), 1);
        const auto file = folder.get().getChildFile(stringOf(bytes));
        EXPECT_EQ(bytesOf(file.getFileName()), bytes);
        EXPECT_EQ(file.hasFileExtension("ttf;otf"), endsWith(bytes, ".ttf"));
        EXPECT_TRUE(file.existsAsFile());
    }
    EXPECT_EQ(folder.get().findChildFiles(juce::File::findFiles, false, "*.ttf").size(),
              static_cast<int>(withExtension));
}

// The framework judges text from outside with this check before it takes it as UTF-8: it reads
// no byte past the end it is given, and passes only what the project's own check passes.
TEST(IllFormedTextTest, TheValidityCheckIsStrictAndStaysWithinItsLimit)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        bool valid;
    };
    const std::vector<Case> cases{
        {"plain text", "Oswald", true},
        {"two, three and four bytes", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb5", true},
        {"a lone lead at the end", "Oswald\xc3", false},
        {"a four-byte lead at the end", "Oswald\xf0\x9f", false},
        {"an overlong '.'", "\xc0\xae", false},
        {"an overlong three-byte form", "\xe0\x80\xaf", false},
        {"a surrogate", "\xed\xa0\x80", false},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", false},
        {"a stray continuation byte", "\x80", false},
        {"0xFF", "\xff", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Exactly the bytes, with no terminator: a read past them is a read past the buffer.
        const std::vector<char> exact(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(juce::CharPointer_UTF8::isValidString(exact.data(), static_cast<int>(exact.size())), c.valid);
    }
}
} // namespace
