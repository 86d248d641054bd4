#include "engine/platform/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
std::string Unreadable(int error) {
    return std::string("cannot be read (") + std::strerror(error) + ")";
}

std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string(bytes >> 20) + " MB";
}

// Closes the descriptor on every way out.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};
}  // namespace

bool IsMissing(const std::filesystem::path& file) {
    struct stat info {};
    if (stat(file.c_str(), &info) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR;
}

Result<std::string> ReadOutsideFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    // Non-blocking, so that a FIFO's open returns at once instead of waiting for a writer.
    const Descriptor opened{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (opened.fd < 0) return Fail(Unreadable(errno));
    struct stat info {};
    if (fstat(opened.fd, &info) != 0) return Fail(Unreadable(errno));
    if (!S_ISREG(info.st_mode)) return Fail("is not a regular file");
    const auto size = std::uintmax_t(info.st_size);
    if (size > maxBytes)
        return Fail("is larger than " + Megabytes(maxBytes) + " (" + std::to_string(size) +
                    " bytes)");
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(opened.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Fail(Unreadable(errno));
        if (got == 0) break;
        bytes.append(buffer, size_t(got));
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() > maxBytes) return Fail("is larger than " + Megabytes(maxBytes));
    }
    return bytes;
}

}  // namespace engine
