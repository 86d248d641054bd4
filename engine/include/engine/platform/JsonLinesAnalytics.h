#pragma once

#include <filesystem>

#include "engine/platform/AnalyticsClient.h"

namespace engine {

// Appends one JSON object per event to <dataDir>/analytics-queue.jsonl, the queue a sender
// uploads later. A file that cannot be written loses the event with a logged error, never the
// game.
class JsonLinesAnalytics final : public AnalyticsClient {
public:
    explicit JsonLinesAnalytics(const std::filesystem::path& dataDir);


protected:
    void Send(const AnalyticsEvent& event) override;

private:
    std::filesystem::path queueFile_;
};

}  // namespace engine
