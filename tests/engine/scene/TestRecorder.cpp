/*
 * Holds the one journal shared by all recorders and picks a single label's entries out of it.
 */
#include "tests/engine/scene/TestRecorder.h"

#include "engine/content/ComponentRegistry.h"

namespace engine::test {

std::vector<std::string>& TestRecorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> TestRecorder::HooksOf(const std::string& label) {
    std::vector<std::string> hooks;
    // The dot keeps label "a" from matching "ab.Start", while "a.Start" yields "Start".
    const std::string prefix = label + ".";
    for (const std::string& entry : Journal())
        if (entry.starts_with(prefix)) hooks.push_back(entry.substr(prefix.size()));
    return hooks;
}

PD_COMPONENT(TestRecorder, "Test only: journals its hooks.") {
    fields.Add("label", &TestRecorder::label);
}

}  // namespace engine::test
