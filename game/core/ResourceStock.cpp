/*
 * Keeps resource counts in a short list searched from the front, and converts it to JSON text and
 * back by the enum's names. Entries are added through Set, which looks for an existing one first,
 * so a resource appears at most once.
 */
#include "game/core/ResourceStock.h"

#include "engine/content/JsonReader.h"
#include "engine/platform/Json.h"

namespace game {

bool ResourceStock::Contains(GameResouces resource) const {
    for (const auto& [key, count] : entries_)
        if (key == resource) return true;
    return false;
}

int ResourceStock::Get(GameResouces resource) const {
    for (const auto& [key, count] : entries_)
        if (key == resource) return count;
    // A held count of 0 gives the same answer; Contains tells the two apart.
    return 0;
}

void ResourceStock::Set(GameResouces resource, int count) {
    for (auto& [key, value] : entries_)
        if (key == resource) {
            value = count;
            return;
        }
    entries_.emplace_back(resource, count);
}

ResourceStock ResourceStock::FirstLaunch() {
    ResourceStock stock;
    stock.Set(GameResouces::Magnet, 7);
    stock.Set(GameResouces::Shakes, 7);
    return stock;
}

std::string ResourceStock::ToJson() const {
    // The ordered variant keeps insertion order, where plain nlohmann::json would sort the members
    // by name.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [resource, count] : entries_) object[engine::EnumName(resource)] = count;
    return engine::ToCompactJson(object);
}

engine::Result<std::optional<ResourceStock>> ResourceStock::FromJson(const std::string& text) {
    const engine::Result<nlohmann::ordered_json> json =
        engine::ParseJson<nlohmann::ordered_json>(text);
    if (!json) return engine::Fail(json.Error());
    if (json->is_null()) return std::optional<ResourceStock>();
    if (!json->is_object()) return engine::Fail("expected a JSON object");
    ResourceStock stock;
    for (const auto& [name, value] : json->items()) {
        std::optional<GameResouces> resource;
        for (const auto& [candidate, candidateName] : engine::EnumNames<GameResouces>::Values())
            if (name == candidateName) resource = candidate;
        // One unknown name fails the whole text instead of being dropped, and LoadPrefs then
        // starts over with the first-launch stock. Renaming a resource in the enum's names
        // therefore makes stocks stored under the old name unreadable.
        if (!resource) return engine::Fail("unknown resource '" + name + "'");
        int count = 0;
        if (engine::Result<> read = engine::ReadJsonValue(value, count); !read)
            return engine::Fail("the count of '" + name + "': " + read.Error());
        stock.Set(*resource, count);
    }
    return std::optional<ResourceStock>(std::move(stock));
}

}  // namespace game
