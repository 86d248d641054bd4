/*
 * Reads an action set from JSON and checks it on the way, from the set through its maps and
 * actions to their bindings. Each reader gets the place of its entry, such as an index within an
 * array, so an error can say where it arose. A false return climbs straight up to Parse, which
 * drops the half-filled set and returns the reader's first error. Load adds only the reading of
 * the file.
 */
#include "engine/input/InputActionSetDescription.h"

#include <algorithm>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/JsonReader.h"
#include "engine/input/InputControls.h"

namespace engine {

namespace {

bool ReadBinding(JsonReader& reader, const Json& entry, const std::string& place,
                 InputBindingDescription& binding) {
    if (!reader.Object(entry, place) || !reader.Only(entry, place, {"path", "groups"}) ||
        !reader.Field(entry, place, "path", binding.path, true) ||
        !reader.Field(entry, place, "groups", binding.groups))
        return false;
    // Caught here because InputAction skips a binding without a control, so a misspelt path would
    // otherwise just never respond.
    if (!FindInputControl(binding.path))
        return reader.Fail(JsonPlace(place, "path"),
                           "unknown control path " + JsonValueText(binding.path) +
                               " (known: " + KnownInputControlPaths() + ")");
    return true;
}

bool ReadAction(JsonReader& reader, const Json& entry, const std::string& place,
                InputActionDescription& action) {
    // These stand when the entry leaves the members out: an action without a kind becomes a Value
    // action.
    std::string kind = "value";
    std::string valueType = "vector2";
    // ReadNamedEntries has already read the name, but it must be listed here as well to count as a
    // known member.
    if (!reader.Only(entry, place,
                     {"name", "id", "kind", "valueType", "initialStateCheck", "bindings"}) ||
        !reader.Field(entry, place, "id", action.id))
        return false;
    if (const Json* value = reader.Member(entry, place, "kind"))
        if (!reader.Check(JsonPlace(place, "kind"),
                          ReadJsonName(*value, {"value", "passThrough"}, kind)))
            return false;
    // Only checked, not stored: "vector2" is the one type accepted, and the description keeps no
    // trace of it.
    if (const Json* value = reader.Member(entry, place, "valueType"))
        if (!reader.Check(JsonPlace(place, "valueType"),
                          ReadJsonName(*value, {"vector2"}, valueType)))
            return false;
    action.kind = kind == "value" ? InputActionKind::Value : InputActionKind::PassThrough;
    if (!reader.Field(entry, place, "initialStateCheck", action.initialStateCheck)) return false;
    const Json* bindings = reader.Member(entry, place, "bindings");
    if (bindings && !reader.Array(*bindings, JsonPlace(place, "bindings"))) return false;
    // bindings is null when the member is absent; the loop then does not run and the action has no
    // bindings.
    for (size_t i = 0; bindings && i < bindings->size(); ++i) {
        InputBindingDescription binding;
        if (!ReadBinding(reader, (*bindings)[i], JsonPlace(JsonPlace(place, "bindings"), i),
                         binding))
            return false;
        action.bindings.push_back(std::move(binding));
    }
    return true;
}

// Maps and actions alike: an array of objects, each with a name of its own.
template <class T>
bool ReadNamedEntries(JsonReader& reader, const Json& owner, const std::string& place,
                      const char* key,
                      bool (*read)(JsonReader&, const Json&, const std::string&, T&),
                      std::vector<T>& out) {
    const Json* entries = reader.Member(owner, place, key);
    const std::string entriesPlace = JsonPlace(place, key);
    // A missing array is no error and leaves the output empty.
    if (!entries) return true;
    if (!reader.Array(*entries, entriesPlace)) return false;
    std::set<std::string> names;
    for (size_t i = 0; i < entries->size(); ++i) {
        const Json& entry = (*entries)[i];
        const std::string entryPlace = JsonPlace(entriesPlace, i);
        T item;
        if (!reader.Object(entry, entryPlace) ||
            !reader.Field(entry, entryPlace, "name", item.name, true))
            return false;
        if (item.name.empty())
            return reader.Fail(JsonPlace(entryPlace, "name"), "expected a name, got \"\"");
        // insert reports false for a name already in the set. The set is made anew for each array,
        // so two maps may each have a "Move" action, but one map may not have two.
        if (!names.insert(item.name).second)
            return reader.Fail(JsonPlace(entryPlace, "name"),
                               "the name " + JsonValueText(item.name) + " is used twice");
        // Runs after the name is known to be usable, and the item joins the output only once all
        // of it has been read.
        if (!read(reader, entry, entryPlace, item)) return false;
        out.push_back(std::move(item));
    }
    return true;
}

bool ReadMap(JsonReader& reader, const Json& entry, const std::string& place,
             InputActionMapDescription& map) {
    return reader.Only(entry, place, {"name", "id", "actions"}) &&
           reader.Field(entry, place, "id", map.id) &&
           ReadNamedEntries(reader, entry, place, "actions", &ReadAction, map.actions);
}

// The document itself has the empty place, so members at the top are reported by their bare names.
bool ReadSet(JsonReader& reader, const Json& document, InputActionSetDescription& set) {
    if (!reader.Object(document, "") ||
        !reader.Only(document, "", {"name", "controlSchemes", "maps"}) ||
        !reader.Field(document, "", "name", set.name, true))
        return false;
    if (set.name.empty()) return reader.Fail("name", "expected a name, got \"\"");
    if (const Json* schemes = reader.Member(document, "", "controlSchemes")) {
        if (!reader.Array(*schemes, "controlSchemes")) return false;
        // Sized first, so that each scheme is read straight into its own element.
        set.controlSchemes.resize(schemes->size());
        for (size_t i = 0; i < schemes->size(); ++i)
            if (!reader.Check(JsonPlace("controlSchemes", i),
                              ReadJsonValue((*schemes)[i], set.controlSchemes[i])))
                return false;
    }
    return ReadNamedEntries(reader, document, "", "maps", &ReadMap, set.maps);
}

}  // namespace

Result<std::unique_ptr<InputActionSetDescription>> InputActionSetDescription::Parse(
    const Json& document) {
    auto set = std::make_unique<InputActionSetDescription>();
    JsonReader reader("");
    if (!ReadSet(reader, document, *set)) return Fail(reader.FirstError());
    return set;
}

Result<std::unique_ptr<InputActionSetDescription>> AssetTraits<InputActionSetDescription>::Load(
    const std::filesystem::path& file) {
    const Result<nlohmann::json> document = ReadJsonFile(file);
    // A file that cannot be read and a set that cannot be parsed both reach the caller as a failed
    // Result with its message.
    if (!document) return Fail(document.Error());
    return InputActionSetDescription::Parse(*document);
}

}  // namespace engine
