#include "SettingsFileFormat.h"

#include "files/Utf8Check.h"

#include <cstring>

namespace SettingsFileFormat
{
namespace
{
constexpr char magicNumber[] = {'C', 'P', 'R', 'P'};

// The unpacked bytes, or none when they would be more than the bound.
std::optional<std::vector<char>> unpack(const char* packed, std::size_t packedSize)
{
    juce::MemoryInputStream source(packed, packedSize, false);
    juce::GZIPDecompressorInputStream unpacker(source);
    constexpr std::size_t step = 1 << 16;
    std::vector<char> content;
    // Never regrown: the memory stays what the bound allows, touched only as far as it is used.
    content.reserve(static_cast<std::size_t>(largestContentSize) + step);
    for (;;)
    {
        const auto filled = content.size();
        if (filled > static_cast<std::size_t>(largestContentSize))
            return std::nullopt;
        content.resize(filled + step);
        const auto got = unpacker.read(content.data() + filled, static_cast<int>(step));
        content.resize(filled + static_cast<std::size_t>(std::max(got, 0)));
        if (got <= 0)
            return content;
    }
}

// Reads the content the way the framework wrote it, refusing anything it did not write.
class ContentReader
{
public:
    explicit ContentReader(const std::vector<char>& bytes) : content(bytes) {}

    std::optional<Values> values()
    {
        if (content.size() < 4)
            return std::nullopt;
        const auto count = static_cast<std::int32_t>(juce::ByteOrder::littleEndianInt(content.data()));
        position = 4;
        if (count < 0)
            return std::nullopt;
        Values read;
        for (std::int32_t i = 0; i < count; ++i)
        {
            auto key = nextString();
            auto value = nextString();
            if (!key || !value)
                return std::nullopt;
            // The framework skips an empty key too.
            if (key->isNotEmpty())
                read.emplace_back(std::move(*key), std::move(*value));
        }
        if (position != content.size())
            return std::nullopt;
        return read;
    }

private:
    std::optional<juce::String> nextString()
    {
        const auto* start = content.data() + position;
        const auto* end = static_cast<const char*>(std::memchr(start, 0, content.size() - position));
        if (end == nullptr)
            return std::nullopt;
        const auto length = static_cast<std::size_t>(end - start);
        // Shortest forms only: the framework's own check lets overlong ones through.
        auto text = Utf8Check::toText({start, length});
        if (!text)
            return std::nullopt;
        position += length + 1;
        return text;
    }

    const std::vector<char>& content;
    std::size_t position = 0;
};

// What read takes back as text.
bool isText(const juce::String& text)
{
    return Utf8Check::isValid({text.toRawUTF8(), text.getNumBytesAsUTF8()});
}
} // namespace

std::optional<Values> read(const std::vector<char>& fileBytes)
{
    if (fileBytes.size() < sizeof(magicNumber) || std::memcmp(fileBytes.data(), magicNumber, sizeof(magicNumber)) != 0)
        return std::nullopt;
    const auto content = unpack(fileBytes.data() + sizeof(magicNumber), fileBytes.size() - sizeof(magicNumber));
    if (!content)
        return std::nullopt;
    return ContentReader(*content).values();
}

const juce::String* valueOf(const Values& values, const char* key)
{
    const juce::String* last = nullptr;
    for (const auto& [name, value] : values)
        if (name == key)
            last = &value;
    return last;
}

void setValue(Values& values, const char* key, const juce::String& text)
{
    bool present = false;
    for (auto& [name, value] : values)
        if (name == key)
        {
            value = text;
            present = true;
        }
    if (!present)
        values.emplace_back(key, text);
}

std::int64_t contentSizeOf(const Values& values)
{
    // The count, then each string and its end.
    std::int64_t contentSize = 4;
    for (const auto& [key, value] : values)
        contentSize += static_cast<std::int64_t>(key.getNumBytesAsUTF8() + value.getNumBytesAsUTF8()) + 2;
    return contentSize;
}

std::optional<juce::MemoryBlock> write(const Values& values)
{
    for (const auto& [key, value] : values)
        if (!isText(key) || !isText(value))
            return std::nullopt;
    if (contentSizeOf(values) > largestContentSize)
        return std::nullopt;

    juce::MemoryOutputStream file;
    file.write(magicNumber, sizeof(magicNumber));
    {
        // As the framework writes it: the highest compression, in the zlib format.
        juce::GZIPCompressorOutputStream packer(file, 9);
        packer.writeInt(static_cast<int>(values.size()));
        for (const auto& [key, value] : values)
        {
            packer.writeString(key);
            packer.writeString(value);
        }
    }
    if (static_cast<std::int64_t>(file.getDataSize()) > largestFileSize)
        return std::nullopt;
    return file.getMemoryBlock();
}
} // namespace SettingsFileFormat
