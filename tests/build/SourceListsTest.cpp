#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct CMakeFile {
    fs::path folder;
    std::string text;
};

// Every CMake file of the tree outside the build folders and the test fixtures.
std::vector<CMakeFile> CMakeFiles(const fs::path& root) {
    std::vector<CMakeFile> files;
    for (auto entry = fs::recursive_directory_iterator(root); entry != fs::end(entry); ++entry) {
        const std::string name = entry->path().filename().string();
        if (entry->is_directory() && (name.starts_with("build") || name.starts_with(".") ||
                                      name == "fixtures" || name == "node_modules")) {
            entry.disable_recursion_pending();
            continue;
        }
        if (name == "CMakeLists.txt" || entry->path().extension() == ".cmake")
            files.push_back({entry->path().parent_path(), ReadText(entry->path())});
    }
    return files;
}

// `name` stands as a whole word of the text: a path of its own, or after "${SOME_DIR}/".
bool NamesWhole(const std::string& text, const std::string& name) {
    const auto separates = [](char c) {
        return std::isspace((unsigned char)c) || c == '(' || c == ')' || c == '"';
    };
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        const bool starts =
            at == 0 || separates(text[at - 1]) || (at >= 2 && text.compare(at - 2, 2, "}/") == 0);
        if (starts && (end == text.size() || separates(text[end]))) return true;
    }
    return false;
}

// A source is listed when a CMake file in one of its folders, or at the root, names it by its
// path from there.
bool IsListed(const fs::path& root, const fs::path& source, const std::vector<CMakeFile>& files) {
    for (const CMakeFile& file : files) {
        const fs::path relative = source.lexically_relative(file.folder);
        if (relative.empty() || *relative.begin() == "..") continue;
        for (const fs::path& named : {relative, source.lexically_relative(root)})
            if (NamesWhole(file.text, named.generic_string())) return true;
    }
    return false;
}

// Sources are listed by hand: a file left out of its list is not built, and a test left out
// never runs.
TEST(BuildSources, EverySourceFileIsListedInItsCMakeFile) {
    const fs::path root = PD_SOURCE_DIR;
    const std::vector<CMakeFile> files = CMakeFiles(root);
    for (const char* folder : {"engine", "game", "app", "web/src", "tests", "bench"})
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".cpp") continue;
            if (entry.path().generic_string().find("/fixtures/") != std::string::npos) continue;
            EXPECT_TRUE(IsListed(root, entry.path(), files))
                << entry.path().lexically_relative(root).generic_string()
                << " is in no CMake file's source list";
        }
}

}  // namespace
