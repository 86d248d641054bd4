#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"
#include "game/core/GameTypes.h"

namespace game {

// The resource stock: counts by resource, in the order the entries were added,
// which is also the order of the stored JSON text.
class ResourceStock {
public:
    bool Contains(GameResouces resource) const;
    // The count, or 0 for a resource the stock does not hold.
    int Get(GameResouces resource) const;
    // Changes an entry in place, or appends a new one.
    void Set(GameResouces resource, int count);
    const std::vector<std::pair<GameResouces, int>>& Entries() const { return entries_; }
    bool operator==(const ResourceStock&) const = default;

    // The first-launch stock: Magnet 7, then Shakes 7.
    static ResourceStock FirstLaunch();
    // Compact JSON, one member per entry in order: {"Magnet":7,"Shakes":7}.
    std::string ToJson() const;
    // Reads the stored form back. "null" is a stored absence of any stock (no value);
    // anything else that is not such an object fails.
    static engine::Result<std::optional<ResourceStock>> FromJson(const std::string& text);

private:
    std::vector<std::pair<GameResouces, int>> entries_;
};

}  // namespace game
