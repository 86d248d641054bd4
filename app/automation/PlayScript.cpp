/*
 * Turns a play script's JSON text into a list of ScriptStep, refusing the whole script at the
 * first problem. ParsePlayScript checks the outer object, then builds a StepReader for each entry
 * and picks the fields to read by the entry's "do". The helpers return false once a problem is
 * recorded in the shared JsonReader, so chains of && stop there and FirstError gives the message.
 * ReadPlayScript adds the file reading, and SittingScript joins several levels' scripts into one.
 */
#include "app/automation/PlayScript.h"

#include <limits>

#include "engine/content/JsonReader.h"
#include "engine/platform/Json.h"

namespace app {
namespace {

using engine::Json;
using engine::JsonPlace;

// The largest finite double, so in practice durations are bounded only from below, by 0.
constexpr double kMaxSeconds = std::numeric_limits<double>::max();

// Reads one step's fields through the script's reader: each problem is recorded with the step's
// place ("steps[2].seconds") and the reading stops at the first.
struct StepReader {
    // The reader only borrows the entry and the step, so it must not outlive the loop pass that
    // made it.
    engine::JsonReader& reader;
    const Json& entry;
    std::string place;
    ScriptStep& step;

    // For a problem of the step as a whole, such as two fields that exclude each other; the place
    // then names no key.
    bool Fail(std::string message) { return reader.Fail(place, std::move(message)); }
    bool Number(const char* key, double& out, bool required) {
        return reader.Number(entry, place, key, out, 0.0, kMaxSeconds, required);
    }
    // A missing key is no failure: out stays empty and the caller decides whether it was needed.
    // Name and both key-taking point readers work the same way. Empty text is refused, since as a
    // log condition it would be contained in every line.
    bool Text(const char* key, std::optional<std::string>& out) {
        std::string text;
        if (!reader.Member(entry, place, key)) return true;
        if (!reader.Field(entry, place, key, text)) return false;
        if (text.empty()) return reader.Fail(JsonPlace(place, key), "expected text, got \"\"");
        out = std::move(text);
        return true;
    }
    bool Name(const char* key, std::initializer_list<std::string_view> names,
              std::optional<std::string>& out) {
        const Json* value = reader.Member(entry, place, key);
        std::string name;
        if (!value) return true;
        // Check ties the outcome of reading the name to the key's place, so the error points at
        // the field.
        if (!reader.Check(JsonPlace(place, key), engine::ReadJsonName(*value, names, name)))
            return false;
        out = std::move(name);
        return true;
    }
    bool Point(const Json& value, const std::string& at, engine::Vector2& out) {
        float xy[2];
        if (!reader.Check(at, engine::ReadJsonFloats(value, xy, 2))) return false;
        out = {xy[0], xy[1]};
        return true;
    }
    bool Point(const char* key, std::optional<engine::Vector2>& out) {
        const Json* value = reader.Member(entry, place, key);
        engine::Vector2 point;
        if (!value) return true;
        if (!Point(*value, JsonPlace(place, key), point)) return false;
        out = point;
        return true;
    }
    // An empty list is refused, so after a successful read an empty out means that the key was
    // absent. The drag step relies on this.
    bool Points(const char* key, std::vector<engine::Vector2>& out) {
        const Json* value = reader.Member(entry, place, key);
        if (!value) return true;
        if (!value->is_array() || value->empty())
            return reader.Fail(JsonPlace(place, key),
                               engine::JsonExpected("a list of [x, y], at least one", *value));
        out.resize(value->size());
        for (size_t i = 0; i < value->size(); ++i)
            if (!Point((*value)[i], JsonPlace(JsonPlace(place, key), i), out[i])) return false;
        return true;
    }
    // Adds "do" to the allowed keys, as each step has it, so callers list only the keys of their
    // own verb.
    bool Only(std::initializer_list<std::string_view> keys) {
        std::vector<std::string_view> known(keys);
        known.push_back("do");
        return reader.Only(entry, place, known);
    }
    bool Device() {
        std::optional<std::string> device;
        if (!Name("device", {"touch", "pointer"}, device)) return false;
        // Without a "device" the optional is empty and compares unequal, which leaves the step on
        // touch.
        step.usePointer = device == "pointer";
        return true;
    }
    bool Target() {
        if (!Point("at", step.at) || !Text("object", step.object)) return false;
        // Equal flags mean both were given or neither was; exactly one is required.
        if (step.at.has_value() == step.object.has_value())
            return Fail("needs either \"at\" or \"object\"");
        return Device();
    }
};

}  // namespace

engine::Result<PlayScript> ParsePlayScript(const std::string& text, const std::string& file) {
    const engine::Result<Json> document = engine::ParseJson(text);
    if (!document) return engine::Fail(file + ": " + document.Error());
    engine::JsonReader json(file);
    const Json* steps = nullptr;
    // The order is needed: the document must be an object before its members are read, and steps
    // is set inside the chain just before it is checked to be an array. "about" is accepted but
    // not read.
    if (!json.Object(*document, "") || !json.Only(*document, "", {"steps", "about"}) ||
        !(steps = json.Member(*document, "", "steps", true)) || !json.Array(*steps, "steps"))
        return engine::Fail(json.FirstError());

    PlayScript script;
    script.file = file;
    for (size_t i = 0; i < steps->size(); ++i) {
        const Json& entry = (*steps)[i];
        ScriptStep step;
        // Counts from 1 while the place counts from 0: the third step is "step 3" in its label and
        // "steps[2]" in the reader's errors.
        step.number = int(i) + 1;
        StepReader reader{json, entry, JsonPlace("steps", i), step};
        std::optional<std::string> verb;
        // Name passes when "do" is missing, so the last condition asks for the member again as
        // required, which records the error. Past this point verb is set.
        if (!json.Object(entry, reader.place) ||
            !reader.Name("do",
                         {"wait", "waitUntil", "tap", "press", "release", "drag", "stick", "key",
                          "loadLevel", "quit"},
                         verb) ||
            !(verb || json.Member(entry, reader.place, "do", true)))
            return engine::Fail(json.FirstError());
        step.label = "step " + std::to_string(step.number) + " (" + *verb + ")";
        // Each branch checks the allowed keys before it reads a field, so a misspelt key is
        // reported as such and not as a missing field.
        bool ok = true;
        if (verb == "wait") {
            step.kind = ScriptStep::Kind::Wait;
            ok = reader.Only({"seconds"}) && reader.Number("seconds", step.seconds, true);
        } else if (verb == "waitUntil") {
            step.kind = ScriptStep::Kind::WaitUntil;
            // Set before the read, so that 30 seconds stand when "timeout" is left out.
            step.seconds = 30.0;
            ok = reader.Only({"levelState", "log", "object", "timeout"}) &&
                 reader.Number("timeout", step.seconds, false) &&
                 reader.Name("levelState",
                             {"LevelIdle", "LevelStarted", "LevelCompleted", "LevelFailed"},
                             step.levelState) &&
                 reader.Text("log", step.logLine) && reader.Text("object", step.objectPath);
            // Counted only to good purpose when the reads succeeded; after a failure the first
            // error is already recorded and the count is ignored.
            const int conditions = int(step.levelState.has_value()) +
                                   int(step.logLine.has_value()) + int(step.objectPath.has_value());
            if (ok && conditions != 1)
                ok = reader.Fail("needs exactly one of \"levelState\", \"log\", \"object\"");
        } else if (verb == "tap" || verb == "press") {
            step.kind = verb == "tap" ? ScriptStep::Kind::Tap : ScriptStep::Kind::Press;
            ok = reader.Only({"at", "object", "device"}) && reader.Target();
        } else if (verb == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            ok = reader.Only({"at", "object", "device", "through", "by", "seconds", "hold"}) &&
                 reader.Target() && reader.Number("seconds", step.seconds, true) &&
                 reader.Number("hold", step.hold, false) && reader.Points("through", step.path);
            // "through" and "by" fill the same path, so their clash must be found before "by" is
            // read. A path already filled here came from "through"; a path still empty after
            // reading "by" means that neither was given.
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
            // The point was optional to the helper, so a missing one is asked for again as
            // required: this records the error and gives null, which makes ok false. The key and
            // loadLevel steps do the same.
            if (ok && !value) ok = json.Member(entry, reader.place, "value", true);
            if (ok) step.stick = *value;
        } else if (verb == "key") {
            step.kind = ScriptStep::Kind::Key;
            std::optional<std::string> key;
            ok = reader.Only({"key"}) && reader.Name("key", {"Escape", "Space", "Return"}, key);
            if (ok && !key) ok = json.Member(entry, reader.place, "key", true);
            // Name let through just these three keys, so the last case can only be Return.
            if (ok)
                step.key = key == "Escape"  ? engine::Key::Escape
                           : key == "Space" ? engine::Key::Space
                                            : engine::Key::Return;
        } else if (verb == "loadLevel") {
            step.kind = ScriptStep::Kind::LoadLevel;
            std::optional<std::string> level;
            ok = reader.Only({"level"}) && reader.Text("level", level);
            if (ok && !level) ok = json.Member(entry, reader.place, "level", true);
            if (ok) step.level = *level;
        } else {
            // Reached only by "quit", as the list of verbs above admits no other. A verb added to
            // that list without its own branch would end up here and quit the run.
            step.kind = ScriptStep::Kind::Quit;
            ok = reader.Only({});
        }
        if (!ok) return engine::Fail(json.FirstError());
        script.steps.push_back(std::move(step));
    }
    return script;
}

// Only a failed read gets the file name put in front here; the parser is given the name for its
// own errors.
engine::Result<PlayScript> ReadPlayScript(const std::string& file) {
    const engine::Result<std::string> text = engine::ReadTextFile(file);
    if (!text) return engine::Fail(file + ": " + text.Error());
    return ParsePlayScript(*text, file);
}

// Fails as a whole if one level's script cannot be read. An empty list of levels gives a script
// that only quits.
engine::Result<PlayScript> SittingScript(const std::string& contentDir,
                                         const std::vector<std::string>& levels) {
    PlayScript sitting;
    for (const std::string& level : levels) {
        // Levels A and B give the name "sitting A,B".
        sitting.file += (sitting.file.empty() ? "sitting " : ",") + level;
        ScriptStep load{.kind = ScriptStep::Kind::LoadLevel, .level = level};
        load.label = "loadLevel " + level;
        sitting.steps.push_back(std::move(load));
        const std::string file = LevelScriptPath(contentDir, level);
        engine::Result<PlayScript> script = ReadPlayScript(file);
        if (!script) return engine::Fail(script.Error());
        for (ScriptStep& step : script->steps) {
            // A level's own quit would end the run before the next level, so it is dropped
            // wherever it stands and a single one is added after the last level.
            if (step.kind == ScriptStep::Kind::Quit) continue;
            // Step numbers start again in each script, so the file name tells one "step 3" from
            // another.
            step.label = file + " " + step.label;
            sitting.steps.push_back(std::move(step));
        }
    }
    sitting.steps.push_back({.kind = ScriptStep::Kind::Quit, .label = "quit"});
    return sitting;
}

// A content folder "content" and a level "A" give "content/scripts/A.json".
std::string LevelScriptPath(const std::string& contentDir, const std::string& levelScene) {
    return contentDir + "/scripts/" + levelScene + ".json";
}

}  // namespace app
