#pragma once

#include <functional>
#include <string>

#include "engine/platform/AnalyticsEvent.h"

namespace engine {

// The publisher's analytics. The two calls are not virtual: they stamp the time, tell onEvent
// and hand the event to Send, so no client can forget the trace.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    void GameStarted(const std::string& levelNumber);
    void GameFinished(bool levelCompleted, int score, const std::string& levelNumber);

    // Every call, before the client sends it (the automation trace prints them).
    std::function<void(const AnalyticsEvent&)> onEvent;

protected:
    virtual void Send(const AnalyticsEvent& event) = 0;

private:
    void Report(AnalyticsEvent event);
};

}  // namespace engine
