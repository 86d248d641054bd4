#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/platform/OutsideFile.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataDir)
    : queueFile_(dataDir / "analytics-queue.jsonl") {}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
    // Written into a buffer on the stack and appended in one write: a record
    // allocates nothing (a long or non-ASCII level name goes the long way).
    char line[512];
    size_t length = WriteJsonLine(event, line, sizeof line - 1);
    std::string longLine;
    const char* text = line;
    if (length == 0) {
        longLine = ToJsonLine(event) + '\n';
        text = longLine.data();
        length = longLine.size();
    } else {
        line[length++] = '\n';
    }
    // Opened per event: two events a level, and the sender may take the file away between them.
    const int file = ::open(queueFile_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    bool written = file >= 0;
    for (size_t done = 0; written && done < length;) {
        const ssize_t wrote = ::write(file, text + done, length - done);
        if (wrote < 0 && errno == EINTR) continue;
        written = wrote > 0;
        if (written) done += size_t(wrote);
    }
    struct stat info {};
    const bool full = written && ::fstat(file, &info) == 0 && size_t(info.st_size) > kMaxQueueBytes;
    if (file >= 0 && ::close(file) != 0) written = false;
    if (!written) Log::Error("cannot write analytics event to " + queueFile_.string());
    if (full) DropOldest(size_t(info.st_size));
}

// Keeps the newest half of the queue, whole lines, through a file put in its place at once.
void JsonLinesAnalytics::DropOldest(size_t size) {
    Result<std::string> queue = ReadOutsideFile(queueFile_, size * 2);
    if (!queue) return;
    const size_t cut = queue->find('\n', queue->size() - kMaxQueueBytes / 2);
    if (cut == std::string::npos) return;
    const std::filesystem::path kept = queueFile_.string() + ".kept";
    std::FILE* out = std::fopen(kept.c_str(), "wbe");
    if (!out) return;
    const size_t length = queue->size() - cut - 1;
    const bool whole = std::fwrite(queue->data() + cut + 1, 1, length, out) == length;
    if (std::fclose(out) != 0 || !whole || std::rename(kept.c_str(), queueFile_.c_str()) != 0) {
        std::remove(kept.c_str());
        return;
    }
    if (std::exchange(toldDropping_, true)) return;
    Log::Error("the analytics queue " + queueFile_.string() + " reached " +
               std::to_string(kMaxQueueBytes >> 20) +
               " MB without being sent: its oldest events are dropped");
}

}  // namespace engine
