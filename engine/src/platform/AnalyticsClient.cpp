/*
 * Turns game calls into events, which all pass through Report to be stamped, shown to the optional
 * onEvent listener and then sent.
 */
#include "engine/platform/AnalyticsClient.h"

#include "engine/platform/Clock.h"

namespace engine {

void AnalyticsClient::GameStarted(const std::string& levelNumber) {
    Report({.kind = AnalyticsEvent::Kind::GameStarted, .level = levelNumber});
}

void AnalyticsClient::GameFinished(bool levelCompleted, int score, const std::string& levelNumber) {
    Report({.kind = AnalyticsEvent::Kind::GameFinished,
            .level = levelNumber,
            .completed = levelCompleted,
            .score = score});
}

// Taken by value so the time can be set before the listener and Send see it.
void AnalyticsClient::Report(AnalyticsEvent event) {
    event.time = Clock::UnixSeconds();
    if (onEvent) onEvent(event);
    Send(event);
}

}  // namespace engine
