/*
 * Claims the data folder for one running game, with flock on the desktop and a flag set on the
 * page in the browser. A null result means the claim was refused; an object with descriptor -1
 * holds no file lock.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
// The page takes a Web Lock on the storage before the game starts (web/shell.html).
std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path&) {
    // An undefined flag is not equal to false, so it counts as held.
    const int held = EM_ASM_INT({ return Module.pdHoldsSaves == false ? 0 : 1; });
    if (!held) return nullptr;
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
}
#else
std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / "progress.lock";
    const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close(), which may overwrite errno.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        if (heldElsewhere) return nullptr;
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}
#endif

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

}  // namespace engine
