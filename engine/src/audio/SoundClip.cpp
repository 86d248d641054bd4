/*
 * Loads a sound clip from a WAV file by reading it whole, decoding it with ReadWav and moving the
 * samples into a clip named after the file without its extension. A failure at one of these steps
 * returns null and leaves the reason in error.
 */
#include "engine/audio/SoundClip.h"

#include <fstream>
#include <iterator>

#include "engine/audio/WavFile.h"

namespace engine {

namespace {
// Far more than a jingle needs; a bigger file is a mistake, not a sound.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;
}  // namespace

std::unique_ptr<SoundClip> AssetTraits<SoundClip>::Load(const std::filesystem::path& file,
                                                        std::string& error) {
    std::error_code sizeError;
    // The size is checked before reading, so an oversized file is never pulled into memory.
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    if (sizeError || size > kMaxFileBytes) {
        error = sizeError ? "cannot read the file" : "the file is larger than 16 MB";
        return nullptr;
    }
    std::ifstream stream(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                     std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set and gave no bytes; without this test
    // ReadWav would report it as a bad WAV file.
    if (!stream.good() && !stream.eof()) {
        error = "cannot read the file";
        return nullptr;
    }
    std::optional<PcmSound> sound = ReadWav(bytes, error);
    if (!sound) return nullptr;
    auto clip = std::make_unique<SoundClip>();
    clip->name = file.stem().string();
    clip->sampleRate = sound->sampleRate;
    clip->samples = std::move(sound->samples);
    return clip;
}

}  // namespace engine
