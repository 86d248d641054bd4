#pragma once

#include <string>

#include "engine/core/Result.h"

namespace engine {

// A reference from content to a shared asset (template, material, mesh, sound,
// animation controller) by name. Assets are owned by the engine's Content and
// outlive every scene, so the pointer never dangles while the engine runs.
template <class A>
struct AssetRef {
    const A* asset = nullptr;
    std::string name;

    const A* Get() const { return asset; }
    const A* operator->() const { return asset; }
    const A& operator*() const { return *asset; }
    explicit operator bool() const { return asset != nullptr; }
    bool operator==(const AssetRef& other) const { return asset == other.asset; }
};

// Specialise for each asset kind loaded from its own folder:
//   static constexpr const char* kind = "material";
//   static constexpr const char* folder = "materials";
//   static constexpr const char* extension = ".json";
//   static Result<std::unique_ptr<A>> Load(const std::filesystem::path& file);
template <class A>
struct AssetTraits;

// Kinds whose traits say `static constexpr bool optional = true;`: a reference to one that cannot
// be loaded reads as no asset, and the content notes the problem once.
template <class A>
constexpr bool IsOptionalAsset = [] {
    if constexpr (requires { AssetTraits<A>::optional; })
        return AssetTraits<A>::optional;
    else
        return false;
}();

}  // namespace engine
