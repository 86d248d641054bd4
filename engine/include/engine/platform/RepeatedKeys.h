#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// JSON lets an object name a member twice, and the reader keeps the last one: a save or a
// content file written that way loses a value without a word. This finds the first repeat in
// well-formed text: "'name' is repeated"; nullopt when there is none (or the text is not JSON
// at all, which the reader itself reports).
std::optional<std::string> FindRepeatedKey(std::string_view text);

}  // namespace engine
