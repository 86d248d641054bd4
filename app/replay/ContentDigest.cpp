/*
 * Feeds the relative name and then the bytes of each file it lists into one running digest.
 */
#include "app/replay/ContentDigest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "app/automation/Digest.h"

namespace app {

std::string ContentDigest(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(contentDir, error), end; !error && it != end;
         it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(fs::relative(it->path(), contentDir, error));
    // Directory iteration has no fixed order, so without the sort the same folder could give
    // different digests.
    std::sort(files.begin(), files.end());
    Digest digest;
    for (const fs::path& file : files) {
        // The generic form uses forward slashes on Windows too, so names are spelled alike
        // everywhere.
        digest.Add(file.generic_string());
        digest.Add(std::string_view("\n", 1));
        std::ifstream in(contentDir / file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        digest.Add(bytes);
    }
    return digest.Hex();
}

}  // namespace app
