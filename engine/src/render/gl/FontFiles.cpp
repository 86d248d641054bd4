/*
 * Finds an installed font by its exact file name. A list of usual folders is tried first, without
 * descending into them, and only then are two roots walked in full, which costs far more. The
 * first match wins, so system folders come before the user's own.
 */
#include "render/gl/FontFiles.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace engine {

std::optional<std::filesystem::path> FindFontFile(std::string_view fileName) {
    namespace fs = std::filesystem;
    std::vector<fs::path> folders{"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
                                  "/usr/share/fonts/TTF", "/usr/local/share/fonts"};
    // An unset or empty variable adds no folder; otherwise an empty one would turn into the
    // relative path "fonts".
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        folders.push_back(fs::path(dataHome) / "fonts");
    if (const char* home = std::getenv("HOME"); home && *home) {
        folders.push_back(fs::path(home) / ".local/share/fonts");
        folders.push_back(fs::path(home) / ".fonts");
    }
    // The overloads that take an error code do not throw for a missing or unreadable folder, so
    // the search can go on.
    std::error_code error;
    for (const fs::path& folder : folders)
        if (fs::is_regular_file(folder / fileName, error)) return folder / fileName;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        // A root that does not exist sets the error, which skips its loop and leads on to the next
        // root.
        fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied,
                                            error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error))
            if (it->path().filename() == fileName && it->is_regular_file(error)) return it->path();
    }
    return std::nullopt;
}

}  // namespace engine
