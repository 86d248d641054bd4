/*
 * Reads paths of many kinds and checks both the test for a missing file and the exact error of a
 * size-limited read. Regular files within the limit give their bytes, while pipes, folders and
 * devices are refused by kind, so that reading can neither wait for a writer nor run on without
 * end.
 */
#include "engine/platform/OutsideFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/platform/TempDirectory.h"

namespace engine {
namespace {

struct Outside {
    const char* name;
    std::string path;  // "DIR/" stands for the test's folder
    // True also when a parent in the path is a regular file, but false for a name that is too
    // long, which is an error of its own.
    bool missing;
    const char* read;  // the error, or "" when the bytes come back
};

class OutsideFiles : public ::testing::TestWithParam<Outside> {
protected:
    OutsideFiles() {
        test::WriteFile(folder / "file.json", "{}");
        mkfifo((folder / "fifo").c_str(), 0600);  // opening it for reading would wait for a writer
        std::filesystem::create_directory(folder / "folder");
    }
    // Parameters are made before any test has its folder, so the real path can be put together
    // only here. substr(4) cuts off "DIR/".
    std::filesystem::path Path() const {
        std::string path = GetParam().path;
        if (path.starts_with("DIR/")) return folder / path.substr(4);
        return path;
    }

    test::TempDirectory folder;
};

TEST_P(OutsideFiles, AreReadOnlyWhenRegularAndNeverThrowOrBlock) {
    EXPECT_EQ(IsMissing(Path()), GetParam().missing);
    const Result<std::string> read = ReadOutsideFile(Path(), 1024);
    EXPECT_EQ(read.Error(), GetParam().read);
    if (read) {
        EXPECT_EQ(*read, "{}");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideFiles,
    ::testing::Values(
        Outside{"RegularFile", "DIR/file.json", false, ""},
        Outside{"Missing", "DIR/none.json", true, "cannot be read (No such file or directory)"},
        Outside{"FileInTheWay", "DIR/file.json/a.json", true, "cannot be read (Not a directory)"},
        Outside{"NameTooLong", "DIR/" + std::string(300, 'a') + ".json", false,
                "cannot be read (File name too long)"},
        Outside{"Fifo", "DIR/fifo", false, "is not a regular file"},
        Outside{"Folder", "DIR/folder", false, "is not a regular file"},
        Outside{"Device", "/dev/zero", false, "is not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutsideFile, ALargerFileIsRefusedWithItsSize) {
    test::TempDirectory folder;
    // 3u << 20 is 3145728 bytes, over the limit of 2u << 20. The message gives the limit in MB and
    // the size in bytes.
    test::WriteFile(folder / "big", std::string(3u << 20, 'x'));
    EXPECT_EQ(ReadOutsideFile(folder / "big", 2u << 20).Error(),
              "is larger than 2 MB (3145728 bytes)");
}

}  // namespace
}  // namespace engine
