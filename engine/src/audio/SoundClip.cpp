#include "engine/audio/SoundClip.h"

#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/platform/OutsideFile.h"

namespace engine {

namespace {
// Far more than a jingle needs; a bigger file is a mistake, not a sound.
constexpr std::uintmax_t kMaxFileBytes = 16 * 1024 * 1024;
}  // namespace

Result<std::unique_ptr<SoundClip>> AssetTraits<SoundClip>::Load(const std::filesystem::path& file) {
    const Result<std::string> read = ReadOutsideFile(file, kMaxFileBytes);
    if (!read) return Fail("the file " + read.Error());
    const std::vector<uint8_t> bytes(read->begin(), read->end());
    Result<PcmSound> sound = ReadWav(bytes);
    if (!sound) return Fail(sound.Error());
    auto clip = std::make_unique<SoundClip>();
    clip->name = file.stem().string();
    clip->sampleRate = sound->sampleRate;
    clip->samples = std::move(sound->samples);
    return clip;
}

}  // namespace engine
