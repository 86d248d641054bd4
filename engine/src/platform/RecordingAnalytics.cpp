/*
 * Keeps each event it is sent, in order of arrival.
 */
#include "engine/platform/RecordingAnalytics.h"

namespace engine {

void RecordingAnalytics::Send(const AnalyticsEvent& event) {
    events.push_back(event);
}

}  // namespace engine
