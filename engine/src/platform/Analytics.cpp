/*
 * Hands out the current analytics client, falling back to one that discards events while none is
 * set.
 */
#include "engine/platform/Analytics.h"

#include "engine/core/StaticState.h"

namespace engine {
namespace {
class SilentAnalytics final : public AnalyticsClient {
protected:
    void Send(const AnalyticsEvent&) override {}
};

AnalyticsClient*& CurrentClient() {
    static AnalyticsClient* current = nullptr;
    return current;
}

const StaticReset kReset{[] { CurrentClient() = nullptr; }};
}  // namespace

AnalyticsClient& Analytics::Current() {
    static SilentAnalytics silent;
    return CurrentClient() ? *CurrentClient() : silent;
}

// Keeps just the pointer, so the client must outlive its time as the current one; null brings back
// the silent client.
void Analytics::SetCurrent(AnalyticsClient* client) {
    CurrentClient() = client;
}

}  // namespace engine
