/*
 * Folds text and numbers into one running 64-bit hash and prints it as hex. TransformDigest walks
 * the loaded scenes and feeds in each live object's path, active mark and ten transform floats, so
 * the order of the calls is part of the result.
 */
#include "app/automation/Digest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Engine.h"

namespace app {

void Digest::Add(std::string_view bytes) {
    for (const char byte : bytes) {
        // The cast keeps a byte above 127 from sign-extending where char is signed, which would
        // flip the hash's upper bits.
        hash_ ^= uint8_t(byte);
        hash_ *= 1099511628211ull;
    }
}

void Digest::Add(float value) {
    uint32_t bits = 0;  // memcpy, as the browser toolchain's library has no std::bit_cast
    std::memcpy(&bits, &value, sizeof bits);
    // Shifts put the low byte first whatever the machine's byte order: 1.0f (0x3F800000) goes in
    // as 00 00 80 3F.
    const char bytes[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
    Add(std::string_view(bytes, 4));
}

std::string Digest::Hex() const {
    // Sixteen zero-padded digits and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

std::string TransformDigest(engine::Engine& engine) {
    Digest digest;
    for (const auto& scene : engine.Scenes().LoadedScenes())
        for (const auto& object : scene->Objects()) {
            if (object->IsDestroyed()) continue;
            digest.Add(object->Path());
            digest.Add(object->ActiveInHierarchy() ? "+" : "-");
            const engine::Vector3 position = object->Position();
            const engine::Quaternion rotation = object->Rotation();
            const engine::Vector3 scale = object->LossyScale();
            for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y,
                                      rotation.z, rotation.w, scale.x, scale.y, scale.z})
                digest.Add(value);
        }
    return digest.Hex();
}

}  // namespace app
