/*
 * Decodes a WAV file held in memory into mono float samples. ReadWav walks the chunks after the
 * 12-byte header, has ReadFormat vet the format chunk, remembers the data chunk, and only then
 * converts, so the two may come in either order. The byte helpers do no bounds checks of their
 * own; their callers establish the length first. Errors come back as a failed Result with a
 * message.
 */
#include "engine/audio/WavFile.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

namespace {

uint32_t ReadU32(std::span<const uint8_t> bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}
uint16_t ReadU16(std::span<const uint8_t> bytes, size_t at) {
    return uint16_t(bytes[at] | bytes[at + 1] << 8);
}
bool HasTag(std::span<const uint8_t> bytes, size_t at, std::string_view tag) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data() + at), 4) == tag;
}

struct Format {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
};

Result<Format> ReadFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16) return Fail("the \"fmt \" chunk is too short");
    // Cast to int, a rate of 2^31 or more turns negative, so the range test below refuses it too.
    const Format format{ReadU16(chunk, 2), int(ReadU32(chunk, 4)), ReadU16(chunk, 14)};
    if (ReadU16(chunk, 0) != 1) return Fail("only uncompressed PCM is supported");
    if (format.channels < 1 || format.channels > 2)
        return Fail("only mono or stereo sound is supported");
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16)
        return Fail("only 8- or 16-bit samples are supported");
    if (format.sampleRate < 1000 || format.sampleRate > 192000)
        return Fail("sample rate " + std::to_string(format.sampleRate) + " is out of range");
    return format;
}

float SampleAt(std::span<const uint8_t> data, size_t at, int bitsPerSample) {
    // 8-bit samples are unsigned with silence at 128, so 0 gives -1.0 and 255 gives about 0.992;
    // 16-bit ones are signed, and -32768 gives -1.0.
    if (bitsPerSample == 8) return (float(data[at]) - 128.0f) / 128.0f;
    return float(int16_t(ReadU16(data, at))) / 32768.0f;
}

}  // namespace

Result<PcmSound> ReadWav(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || !HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        return Fail("not a RIFF/WAVE file");
    std::optional<Format> format;
    std::span<const uint8_t> data;
    bool haveData = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const size_t size = ReadU32(bytes, at + 4);
        // The loop condition keeps this subtraction from wrapping below zero, and the test keeps
        // subspan within the file.
        if (size > bytes.size() - at - 8) return Fail("a chunk runs past the end of the file");
        const std::span<const uint8_t> chunk = bytes.subspan(at + 8, size);
        if (HasTag(bytes, at, "fmt ")) {
            Result<Format> read = ReadFormat(chunk);
            if (!read) return Fail(read.Error());
            format = *read;
        } else if (HasTag(bytes, at, "data")) {
            data = chunk;
            haveData = true;
        }
        // A 5-byte chunk moves on by 14: 8 of header, 5 of content, 1 of padding.
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format || !haveData) return Fail(format ? "no \"data\" chunk" : "no \"fmt \" chunk");
    const size_t frameBytes = size_t(format->channels) * size_t(format->bitsPerSample / 8);
    PcmSound sound;
    sound.sampleRate = format->sampleRate;
    sound.samples.reserve(data.size() / frameBytes);
    // A cut-off last frame is dropped: 10 bytes of 16-bit stereo make two frames of 4 bytes. The
    // channels of a frame are averaged into one sample.
    for (size_t frame = 0; frame + frameBytes <= data.size(); frame += frameBytes) {
        float sum = 0.0f;
        for (int channel = 0; channel < format->channels; ++channel)
            sum += SampleAt(data, frame + size_t(channel) * (frameBytes / format->channels),
                            format->bitsPerSample);
        sound.samples.push_back(sum / float(format->channels));
    }
    return sound;
}

}  // namespace engine
