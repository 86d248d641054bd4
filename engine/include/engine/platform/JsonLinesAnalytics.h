#pragma once

#include <filesystem>

#include "engine/platform/AnalyticsClient.h"

namespace engine {

// Appends one JSON object per event to <dataDir>/analytics-queue.jsonl, the queue a sender
// uploads later. A file that cannot be written loses the event with a logged error, never the
// game. A queue no sender empties stops at kMaxQueueBytes: the oldest half goes, told once.
class JsonLinesAnalytics final : public AnalyticsClient {
public:
    static constexpr size_t kMaxQueueBytes = 1 << 20;  // some 7,000 events, 3,500 levels

    explicit JsonLinesAnalytics(const std::filesystem::path& dataDir);

protected:
    void Send(const AnalyticsEvent& event) override;

private:
    void DropOldest(size_t size);

    std::filesystem::path queueFile_;
    bool toldDropping_ = false;
};

}  // namespace engine
