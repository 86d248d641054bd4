#pragma once

#include <cstdint>

namespace engine {

// A set of object layers (0..31), one bit each; all of them by default.
struct LayerMask {
    uint32_t bits = ~0u;

    bool Has(int layer) const {
        return layer >= 0 && layer < 32 && ((bits >> unsigned(layer)) & 1u) != 0;
    }
    bool operator==(const LayerMask&) const = default;
};

}  // namespace engine
