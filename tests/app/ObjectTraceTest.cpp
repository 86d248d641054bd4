#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/app/AutomationRun.h"

namespace app {
namespace {

using nlohmann::json;
using test::AutomationRun;

const std::set<std::string> kDetail = {"event", "objectMade", "objectDestroyed", "animatorTrigger",
                                       "positions"};

bool Has(const std::vector<json>& trace, const json& part) {
    for (const json& line : trace) {
        bool all = true;
        for (const auto& [key, value] : part.items()) all = all && line.value(key, json()) == value;
        if (all) return true;
    }
    return false;
}

// The first level won by its script, traced plainly and in detail: the detail
// tells the throw and its toy, the hit, the stop gate and where the runners
// are, and takes nothing from the plain trace.
TEST(ObjectTrace, AddsObjectsEventsTriggersAndPositionsToTheSameTrace) {
    const std::string script = PD_CONTENT_DIR "/scripts/Level1.json";
    AutomationRun plain, detailed;
    ASSERT_EQ(plain.Run(PD_CONTENT_DIR, {"--script", script, "--trace", plain.TracePath()}), 0);
    ASSERT_EQ(detailed.Run(PD_CONTENT_DIR, {"--script", script, "--trace", detailed.TracePath(),
                                            "--trace-detail", "objects"}),
              0);
    const std::vector<json> trace = detailed.TraceLines();
    EXPECT_TRUE(Has(
        trace,
        {{"type", "event"}, {"event", "AimTarget.onCollide"}, {"args", {true, "FillTarget0"}}}));
    EXPECT_TRUE(Has(trace, {{"type", "event"}, {"event", "StopZone.onStopZoneEnter"}}));
    EXPECT_TRUE(Has(trace, {{"type", "animatorTrigger"},
                            {"path", "Main Camera/Thrower/Figure"},
                            {"trigger", "Shoot"}}));
    bool toyMade = false, toyGone = false, stackSeen = false;
    for (const json& line : trace) {
        const std::string path = line.value("path", "");
        toyMade = toyMade || (line["type"] == "objectMade" && path.rfind("ThrownToy", 0) == 0 &&
                              line["template"] == path && line["position"].size() == 3);
        toyGone = toyGone || (line["type"] == "objectDestroyed" && path.rfind("ThrownToy", 0) == 0);
        stackSeen = stackSeen || (line["type"] == "positions" && line.contains("player") &&
                                  line.contains("rival") && line.contains("stack"));
    }
    EXPECT_TRUE(toyMade && toyGone && stackSeen);
    // A scene load is one line, not one per object.
    EXPECT_FALSE(Has(trace, {{"type", "objectMade"}, {"path", "Road0"}}));

    std::vector<json> withoutDetail;
    for (const json& line : trace)
        if (!kDetail.count(line["type"])) withoutDetail.push_back(line);
    EXPECT_EQ(withoutDetail, plain.TraceLines());
}

}  // namespace
}  // namespace app
