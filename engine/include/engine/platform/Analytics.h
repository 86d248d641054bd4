#pragma once

#include "engine/platform/AnalyticsClient.h"

namespace engine {

// The process-wide analytics client the game reports to. Until one is set, a client that sends
// nothing (but still tells its onEvent).
class Analytics {
public:
    static AnalyticsClient& Current();
    // Not owned; nullptr returns to the silent client.
    static void SetCurrent(AnalyticsClient* client);
};

}  // namespace engine
