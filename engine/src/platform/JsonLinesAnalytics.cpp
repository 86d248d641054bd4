#include "engine/platform/JsonLinesAnalytics.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "engine/platform/Log.h"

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
    if (file >= 0 && ::close(file) != 0) written = false;
    if (!written) Log::Error("cannot write analytics event to " + queueFile_.string());
}

}  // namespace engine
