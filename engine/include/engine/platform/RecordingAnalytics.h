#pragma once

#include <vector>

#include "engine/platform/AnalyticsClient.h"

namespace engine {

// Keeps every event, for tests to compare.
class RecordingAnalytics final : public AnalyticsClient {
public:
    std::vector<AnalyticsEvent> events;

protected:
    void Send(const AnalyticsEvent& event) override;
};

}  // namespace engine
