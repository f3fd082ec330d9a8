#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ui_test
{
// Small audio files that sample-display tests write into their temporary folder.
namespace sample_files
{
// Channel c, frame i: a ramp whose sign tells the channel, so that tests can tell channels and
// frames apart in what they read back.
inline float rampValue(int channel, int frame, int frames)
{
    const float ramp = static_cast<float>(frame + 1) / static_cast<float>(frames);
    return channel == 0 ? ramp : -ramp;
}

inline juce::AudioBuffer<float> ramps(int channels, int frames)
{
    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, rampValue(c, i, frames));
    return audio;
}

// Noise, which no coder packs much: a compressed file of it is about as large as its audio.
inline juce::AudioBuffer<float> noise(int channels, int frames)
{
    juce::Random random(42);
    juce::AudioBuffer<float> audio(channels, frames);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            audio.setSample(c, i, random.nextFloat() * 1.6f - 0.8f);
    return audio;
}

// Writes the audio as a 24-bit file in the format, at its best quality; throws when that fails.
inline juce::File write(juce::AudioFormat& format, const juce::File& file, const juce::AudioBuffer<float>& audio,
                        double sampleRate = 48000.0)
{
    file.deleteFile();
    auto stream = std::make_unique<juce::FileOutputStream>(file);
    if (!stream->openedOk())
        throw std::runtime_error("cannot write " + file.getFullPathName().toStdString());
    const int bestQuality = std::max(format.getQualityOptions().size() - 1, 0);
    std::unique_ptr<juce::AudioFormatWriter> writer(format.createWriterFor(
        stream.get(), sampleRate, static_cast<unsigned int>(audio.getNumChannels()), 24, {}, bestQuality));
    if (writer == nullptr)
        throw std::runtime_error("no writer for " + file.getFullPathName().toStdString());
    stream.release();
    if (!writer->writeFromAudioSampleBuffer(audio, 0, audio.getNumSamples()))
        throw std::runtime_error("writing failed");
    return file;
}

inline juce::File writeWav(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    juce::WavAudioFormat wav;
    return write(wav, file, audio);
}

inline juce::File writeAiff(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    juce::AiffAudioFormat aiff;
    return write(aiff, file, audio);
}

// In the format its extension names: WAV, AIFF, FLAC or Ogg Vorbis.
inline juce::File writeByExtension(const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    auto* format = formats.findFormatForFileExtension(file.getFileExtension());
    if (format == nullptr)
        throw std::runtime_error("no format for " + file.getFileName().toStdString());
    return write(*format, file, audio);
}

// The file without its last bytes, as a download cut off leaves it.
inline juce::File cutShort(const juce::File& file, juce::int64 bytesLost)
{
    juce::MemoryBlock content;
    if (!file.loadFileAsData(content) || static_cast<juce::int64>(content.getSize()) <= bytesLost)
        throw std::runtime_error("nothing to cut");
    content.setSize(content.getSize() - static_cast<std::size_t>(bytesLost));
    if (!file.replaceWithData(content.getData(), content.getSize()))
        throw std::runtime_error("cannot rewrite");
    return file;
}

inline std::vector<juce::uint8> bytesOf(const juce::File& file)
{
    juce::MemoryBlock content;
    if (!file.loadFileAsData(content))
        throw std::runtime_error("cannot read " + file.getFullPathName().toStdString());
    const auto* data = static_cast<const juce::uint8*>(content.getData());
    return {data, data + content.getSize()};
}

inline juce::File writeBytes(const juce::File& file, const std::vector<juce::uint8>& bytes)
{
    if (!file.replaceWithData(bytes.data(), bytes.size()))
        throw std::runtime_error("cannot write bytes");
    return file;
}

// The FLAC file with its stream information announcing the frame count given (0: no length,
// as a writer that cannot seek back leaves it).
inline juce::File announceFlacFrames(const juce::File& file, juce::uint64 frames)
{
    auto bytes = bytesOf(file);
    // "fLaC", the 4-byte header of the stream information block, then 10 bytes of block and
    // frame sizes, 20 bits of sample rate, 3 of channels, 5 of sample size and 36 of frames.
    if (bytes.size() < 26 || std::memcmp(bytes.data(), "fLaC", 4) != 0 || (bytes[4] & 0x7f) != 0)
        throw std::runtime_error("no FLAC stream information");
    bytes[21] = static_cast<juce::uint8>((bytes[21] & 0xf0) | ((frames >> 32) & 0x0f));
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<std::size_t>(22 + i)] = static_cast<juce::uint8>(frames >> (24 - 8 * i));
    return writeBytes(file, bytes);
}

// The checksum of an Ogg page: CRC-32 with polynomial 0x04c11db7, no reflection, starting at 0.
inline juce::uint32 oggPageChecksum(const juce::uint8* page, std::size_t size)
{
    juce::uint32 crc = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<juce::uint32>(page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    return crc;
}

// The Ogg file with the granule position of its last page, from which readers take the
// length, set to the frame count given (and the page's checksum to match).
inline juce::File announceOggFrames(const juce::File& file, juce::int64 frames)
{
    auto bytes = bytesOf(file);
    // The last page is the one that starts with "OggS" and ends where the file does.
    for (auto start = static_cast<std::ptrdiff_t>(bytes.size()) - 27; start >= 0; --start)
    {
        auto* page = bytes.data() + start;
        if (std::memcmp(page, "OggS", 4) != 0)
            continue;
        const std::size_t segments = page[26];
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments && 27 + i < bytes.size() - static_cast<std::size_t>(start); ++i)
            size += page[27 + i];
        if (static_cast<std::size_t>(start) + size != bytes.size())
            continue;
        for (int i = 0; i < 8; ++i)
            page[6 + i] = static_cast<juce::uint8>(static_cast<juce::uint64>(frames) >> (8 * i));
        std::memset(page + 22, 0, 4);
        const auto checksum = oggPageChecksum(page, size);
        for (int i = 0; i < 4; ++i)
            page[22 + i] = static_cast<juce::uint8>(checksum >> (8 * i));
        return writeBytes(file, bytes);
    }
    throw std::runtime_error("no last Ogg page");
}

// A WAV header whose format chunk names zero channels, with a little data after it.
inline juce::File writeZeroChannelWav(const juce::File& file)
{
    juce::MemoryOutputStream out;
    const auto chunk = [&out](const char* name) { out.write(name, 4); };
    chunk("RIFF");
    out.writeInt(4 + 8 + 16 + 8 + 8);
    chunk("WAVE");
    chunk("fmt ");
    out.writeInt(16);
    out.writeShort(1);     // PCM
    out.writeShort(0);     // channels
    out.writeInt(48000);   // sample rate
    out.writeInt(0);       // bytes per second
    out.writeShort(0);     // block align
    out.writeShort(16);    // bits
    chunk("data");
    out.writeInt(8);
    out.writeInt64(0);
    return writeBytes(file, {static_cast<const juce::uint8*>(out.getData()),
                             static_cast<const juce::uint8*>(out.getData()) + out.getDataSize()});
}

// Bytes that are no audio format's.
inline juce::File writeGarbage(const juce::File& file, int byteCount = 4096)
{
    juce::Random random(1234);
    std::vector<juce::uint8> bytes(static_cast<std::size_t>(byteCount));
    for (auto& byte : bytes)
        byte = static_cast<juce::uint8>(random.nextInt(256));
    return writeBytes(file, bytes);
}
} // namespace sample_files
} // namespace ui_test
