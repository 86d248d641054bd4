#pragma once

#include <filesystem>
#include <string_view>

#include "tests/fuzz/FuzzInput.h"

namespace fuzz {

// A copy of the shipped content of this process's own, whose Level1 scene is the fuzzer's bytes:
// the level list, its templates and the UI stay whole, so a mutated level is played or drawn as
// a player's or an author's would be.
inline std::filesystem::path LevelContent(std::string_view scene) {
    static const std::filesystem::path content = [] {
        const std::filesystem::path copy = Folder() / "content";
        std::filesystem::remove_all(copy);
        std::filesystem::copy(PD_CONTENT_DIR, copy, std::filesystem::copy_options::recursive);
        return copy;
    }();
    WriteFile(content / "scenes" / "Level1.json", scene);
    return content;
}

}  // namespace fuzz
