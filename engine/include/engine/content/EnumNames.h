#pragma once

#include <span>
#include <string_view>
#include <utility>

namespace engine {

// Specialise for an enum to make it authorable by name:
//   template <> struct EnumNames<PlayerSide> {
//       static std::span<const std::pair<PlayerSide, const char*>> Values();
//   };
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = requires {
    EnumNames<E>::Values();
};

template <NamedEnum E>
const char* EnumName(E value) {
    for (const auto& [candidate, name] : EnumNames<E>::Values())
        if (candidate == value) return name;
    return "?";
}

}  // namespace engine
