#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Engine;
}

namespace app {

// A 64-bit FNV-1a hash, for pinning a run's bytes: the same bytes give the same digest on every
// machine.
class Digest {
public:
    void Add(std::string_view bytes);
    void Add(float value);  // its bits, so that any change of the last bit shows
    std::string Hex() const;
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 14695981039346656037ull;
};

// Every live object of the loaded scenes, in load and creation order: its path, whether it is
// active, and its world position, rotation and scale.
std::string TransformDigest(engine::Engine& engine);
// The frame number, the game clock and the transforms above, without allocating: a recording
// holds it every second, and a replay compares it.
uint64_t StateDigest(engine::Engine& engine);

}  // namespace app
