#include "app/automation/PlayScript.h"

#include <algorithm>

#include "engine/content/Content.h"

namespace app {
namespace {

using Json = nlohmann::json;

struct StepReader {
    const Json& entry;
    ScriptStep& step;
    std::string error;

    bool Fail(std::string message) {
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool Number(const char* key, double& out, bool required) {
        auto it = entry.find(key);
        if (it == entry.end()) return !required || Fail(std::string("needs \"") + key + "\"");
        if (!it->is_number() || it->get<double>() < 0)
            return Fail(std::string("\"") + key + "\" must be a number of seconds, 0 or more");
        out = it->get<double>();
        return true;
    }
    bool Text(const char* key, std::optional<std::string>& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return true;
        if (!it->is_string() || it->get<std::string>().empty())
            return Fail(std::string("\"") + key + "\" must be a non-empty string");
        out = it->get<std::string>();
        return true;
    }
    bool Point(const char* key, std::optional<engine::Vector2>& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return true;
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
            return Fail(std::string("\"") + key + "\" must be [x, y]");
        out = engine::Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
        return true;
    }
    bool Points(const char* key, std::vector<engine::Vector2>& out) {
        auto it = entry.find(key);
        if (it == entry.end()) return true;
        const auto isPoint = [](const Json& point) {
            return point.is_array() && point.size() == 2 && point[0].is_number() &&
                   point[1].is_number();
        };
        if (!it->is_array() || it->empty() || !std::all_of(it->begin(), it->end(), isPoint))
            return Fail(std::string("\"") + key + "\" must be a list of [x, y], at least one");
        for (const Json& point : *it) out.push_back({point[0].get<float>(), point[1].get<float>()});
        return true;
    }
    bool Only(std::initializer_list<const char*> keys) {
        for (const auto& [key, value] : entry.items()) {
            bool known = key == "do";
            for (const char* allowed : keys) known = known || key == allowed;
            if (!known) return Fail("unknown field \"" + key + "\"");
        }
        return true;
    }
    bool Device() {
        auto it = entry.find("device");
        if (it == entry.end()) return true;
        if (*it == "pointer")
            step.usePointer = true;
        else if (*it != "touch")
            return Fail("\"device\" must be \"touch\" or \"pointer\"");
        return true;
    }
    bool Target() {
        if (!Point("at", step.at) || !Text("object", step.object)) return false;
        if (step.at.has_value() == step.object.has_value())
            return Fail("needs either \"at\" or \"object\"");
        return Device();
    }
};

}  // namespace

ParsedScript ParsePlayScript(const std::string& text, const std::string& file) {
    std::string error;
    std::optional<Json> document = engine::ParseJson(text, error);
    if (!document) return {std::nullopt, file + ": " + error};
    if (!document->is_object() || !document->contains("steps") || !(*document)["steps"].is_array())
        return {std::nullopt, file + ": expected {\"steps\": [...]}"};
    for (const auto& [key, value] : document->items())
        if (key != "steps" && key != "about")
            return {std::nullopt, file + ": unknown field \"" + key + "\""};

    PlayScript script;
    script.file = file;
    int number = 0;
    for (const Json& entry : (*document)["steps"]) {
        ScriptStep step;
        step.number = ++number;
        const std::string verb =
            entry.is_object() && entry.contains("do") && entry["do"].is_string()
                ? entry["do"].get<std::string>()
                : std::string();
        step.label = "step " + std::to_string(number) + (verb.empty() ? "" : " (" + verb + ")");
        StepReader reader{entry, step, {}};
        bool ok = true;
        if (verb == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            ok = reader.Only({"seconds"}) && reader.Number("seconds", step.seconds, true);
        } else if (verb == "waitUntil") {
            step.kind = ScriptStep::Kind::WaitUntil;
            step.seconds = 30.0;
            ok = reader.Only({"levelState", "log", "object", "timeout"}) &&
                 reader.Number("timeout", step.seconds, false) &&
                 reader.Text("levelState", step.levelState) && reader.Text("log", step.logLine) &&
                 reader.Text("object", step.objectPath);
            const int conditions = int(step.levelState.has_value()) +
                                   int(step.logLine.has_value()) + int(step.objectPath.has_value());
            if (ok && conditions != 1)
                ok = reader.Fail("needs exactly one of \"levelState\", \"log\", \"object\"");
            if (ok && step.levelState && *step.levelState != "LevelIdle" &&
                *step.levelState != "LevelStarted" && *step.levelState != "LevelCompleted" &&
                *step.levelState != "LevelFailed")
                ok = reader.Fail("unknown level state \"" + *step.levelState + "\"");
        } else if (verb == "tap" || verb == "press") {
            step.kind = verb == "tap" ? ScriptStep::Kind::Tap : ScriptStep::Kind::Press;
            ok = reader.Only({"at", "object", "device"}) && reader.Target();
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            ok = reader.Only({"at", "object", "device", "through", "by", "seconds", "hold"}) &&
                 reader.Target() && reader.Number("seconds", step.seconds, true) &&
                 reader.Number("hold", step.hold, false) && reader.Points("through", step.path);
            step.relative = ok && entry.contains("by");
            if (ok && step.relative && !step.path.empty())
                ok = reader.Fail("needs either \"through\" or \"by\"");
            if (ok) ok = reader.Points("by", step.path);
            if (ok && step.path.empty()) ok = reader.Fail("needs either \"through\" or \"by\"");
        } else if (verb == "release") {
            step.kind = ScriptStep::Kind::Release;
            ok = reader.Only({"device"}) && reader.Device();
        } else if (verb == "stick") {
            step.kind = ScriptStep::Kind::Stick;
            std::optional<engine::Vector2> value;
            ok = reader.Only({"value"}) && reader.Point("value", value);
            if (ok && !value) ok = reader.Fail("needs \"value\": [x, y]");
            if (ok) step.stick = *value;
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            std::optional<std::string> key;
            ok = reader.Only({"key"}) && reader.Text("key", key);
            if (ok && key == "Escape")
                step.key = engine::Key::Escape;
            else if (ok && key == "Space")
                step.key = engine::Key::Space;
            else if (ok && key == "Return")
                step.key = engine::Key::Return;
            else if (ok)
                ok = reader.Fail("needs \"key\": \"Escape\", \"Space\" or \"Return\"");
        } else if (verb == "quit") {
            step.kind = ScriptStep::Kind::Quit;
            ok = reader.Only({});
        } else {
            ok = reader.Fail(verb.empty() ? "needs \"do\": one of wait, waitUntil, tap, press, "
                                            "release, drag, stick, key, quit"
                                          : "unknown step \"" + verb + "\"");
        }
        if (!ok) return {std::nullopt, file + ": " + step.label + ": " + reader.error};
        script.steps.push_back(std::move(step));
    }
    return {std::move(script), {}};
}

ParsedScript ReadPlayScript(const std::string& file) {
    std::string error;
    const std::optional<std::string> text = engine::ReadTextFile(file, error);
    if (!text) return {std::nullopt, file + ": " + error};
    return ParsePlayScript(*text, file);
}

std::string LevelScriptPath(const std::string& contentDir, const std::string& levelScene) {
    return contentDir + "/scripts/" + levelScene + ".json";
}

}  // namespace app
