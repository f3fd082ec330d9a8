#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cmath>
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

inline juce::File writeBytes(const juce::File& file, const std::vector<juce::uint8>& bytes)
{
    if (!file.replaceWithData(bytes.data(), bytes.size()))
        throw std::runtime_error("cannot write bytes");
    return file;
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
