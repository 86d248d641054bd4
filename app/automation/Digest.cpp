/*
 * Reduces the state of the loaded scenes to a 64-bit hash, so that two runs can be compared by one
 * number. The Add overloads feed bytes into one running hash, so the order of the calls is part of
 * the result. TransformDigest covers the objects alone, StateDigest the game clock as well.
 */
#include "app/automation/Digest.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Engine.h"

namespace app {

void Digest::Add(std::string_view bytes) {
    for (const char byte : bytes) {
        // Through uint8_t, as a negative char would otherwise set the upper bits too. No length is
        // mixed in: "ab" then "c" hashes like "abc".
        hash_ ^= uint8_t(byte);
        hash_ *= 1099511628211ull;
    }
}

void Digest::Add(float value) {
    uint32_t bits = 0;  // memcpy, as the browser toolchain's library has no std::bit_cast
    std::memcpy(&bits, &value, sizeof bits);
    // Lowest byte first on every machine: 1.0f, 0x3F800000, gives 00 00 80 3F.
    const char bytes[4] = {char(bits), char(bits >> 8), char(bits >> 16), char(bits >> 24)};
    Add(std::string_view(bytes, 4));
}

std::string Digest::Hex() const {
    // Sixteen digits, padded with zeros, and the closing null.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash_));
    return text;
}

namespace {

// The bytes of object->Path(), without making the string.
void AddPath(Digest& digest, const engine::SceneObject& object) {
    // Parents go first, so B under A adds "A/B".
    if (const engine::SceneObject* parent = object.Parent()) {
        AddPath(digest, *parent);
        digest.Add("/");
    }
    digest.Add(object.Name());
}

void AddTransforms(Digest& digest, engine::Engine& engine) {
    for (const auto& scene : engine.Scenes().LoadedScenes())
        for (const auto& object : scene->Objects()) {
            if (object->IsDestroyed()) continue;
            AddPath(digest, *object);
            digest.Add(object->ActiveInHierarchy() ? "+" : "-");
            const engine::Vector3 position = object->Position();
            const engine::Quaternion rotation = object->Rotation();
            const engine::Vector3 scale = object->LossyScale();
            for (const float value : {position.x, position.y, position.z, rotation.x, rotation.y,
                                      rotation.z, rotation.w, scale.x, scale.y, scale.z})
                digest.Add(value);
        }
}

}  // namespace

std::string TransformDigest(engine::Engine& engine) {
    Digest digest;
    AddTransforms(digest, engine);
    return digest.Hex();
}

uint64_t StateDigest(engine::Engine& engine) {
    Digest digest;
    const engine::FrameTime& time = engine.Time();
    // Widened to a fixed eight bytes before its memory is hashed.
    const uint64_t frame = time.frameCount;
    digest.Add(std::string_view(reinterpret_cast<const char*>(&frame), sizeof frame));
    digest.Add(std::string_view(reinterpret_cast<const char*>(&time.time), sizeof time.time));
    AddTransforms(digest, engine);
    return digest.Value();
}

}  // namespace app
