#include "engine/platform/JsonLinesAnalytics.h"

#include <fstream>

#include "engine/platform/Log.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dataDir)
    : queueFile_(dataDir / "analytics-queue.jsonl") {}

void JsonLinesAnalytics::Send(const AnalyticsEvent& event) {
    // Opened per event: two events a level, and the sender may take the file away between them.
    std::ofstream queue(queueFile_, std::ios::app);
    queue << ToJsonLine(event) << '\n';
    queue.flush();
    if (!queue) Log::Error("cannot write analytics event to " + queueFile_.string());
}

}  // namespace engine
