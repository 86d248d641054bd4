#pragma once

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Application.h"
#include "engine/core/StaticState.h"
#include "tests/engine/platform/TempDirectory.h"

namespace app::test {

// One headless run of the game as a fresh process would make it, with its
// own data folder, script and trace.
struct AutomationRun {
    engine::test::TempDirectory folder;

    std::string Script(const std::string& json) {
        engine::test::WriteFile(folder / "script.json", json);
        return (folder / "script.json").string();
    }
    std::string TracePath() const { return (folder / "trace.jsonl").string(); }
    std::string Trace() const { return engine::test::ReadFile(folder / "trace.jsonl"); }
    // Each line is parsed as a JSON document of its own; a malformed one throws and so fails the
    // test.
    std::vector<nlohmann::json> TraceLines() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(Trace());
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    int Run(const std::string& contentDir, std::vector<std::string> extra) {
        std::vector<std::string> args{"--headless", "--data-dir", (folder / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return RunOwn(contentDir, std::move(args));
    }

    // A run with only the given options (no data folder of the test's own).
    int RunOwn(const std::string& contentDir, std::vector<std::string> args) {
        engine::StaticState::ResetAll();
        args.insert(args.begin(), "parcel-dash");
        std::vector<const char*> argv;
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        const int code = Main(int(argv.size()), argv.data(), contentDir);
        engine::StaticState::ResetAll();
        return code;
    }
};

}  // namespace app::test
