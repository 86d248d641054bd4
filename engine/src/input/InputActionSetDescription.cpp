#include "engine/input/InputActionSetDescription.h"

#include <algorithm>
#include <set>

#include "engine/content/Content.h"
#include "engine/input/InputControls.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// Each reader returns an empty string on success, else what is wrong.
std::string CheckKeys(const Json& object, std::initializer_list<const char*> known) {
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* name) { return key == name; }))
            return "unknown key \"" + key + "\"";
    }
    return {};
}

std::string ReadString(const Json& object, const char* key, std::string& out, bool required) {
    auto it = object.find(key);
    if (it == object.end())
        return required ? std::string("missing \"") + key + "\"" : std::string();
    if (!it->is_string()) return std::string("\"") + key + "\" must be a string";
    out = it->get<std::string>();
    if (required && out.empty()) return std::string("\"") + key + "\" must not be empty";
    return {};
}

std::string ReadArray(const Json& object, const char* key, const Json*& out) {
    static const Json empty = Json::array();
    auto it = object.find(key);
    out = &empty;
    if (it == object.end()) return {};
    if (!it->is_array()) return std::string("\"") + key + "\" must be an array";
    out = &*it;
    return {};
}

std::string ReadBinding(const Json& entry, InputBindingDescription& binding) {
    if (!entry.is_object()) return "expected an object with \"path\"";
    if (std::string error = CheckKeys(entry, {"path", "groups"}); !error.empty()) return error;
    if (std::string error = ReadString(entry, "path", binding.path, true); !error.empty())
        return error;
    if (std::string error = ReadString(entry, "groups", binding.groups, false); !error.empty())
        return error;
    if (!FindInputControl(binding.path))
        return "unknown control path \"" + binding.path + "\" (known: " + KnownInputControlPaths() +
               ")";
    return {};
}

std::string ReadAction(const Json& entry, InputActionDescription& action) {
    if (std::string error =
            CheckKeys(entry, {"name", "id", "kind", "valueType", "initialStateCheck", "bindings"});
        !error.empty())
        return error;
    if (std::string error = ReadString(entry, "id", action.id, false); !error.empty()) return error;
    std::string kind = "value";
    if (std::string error = ReadString(entry, "kind", kind, false); !error.empty()) return error;
    if (kind == "value")
        action.kind = InputActionKind::Value;
    else if (kind == "passThrough")
        action.kind = InputActionKind::PassThrough;
    else
        return "unknown kind \"" + kind + "\" (expected value | passThrough)";
    std::string valueType = "vector2";
    if (std::string error = ReadString(entry, "valueType", valueType, false); !error.empty())
        return error;
    if (valueType != "vector2")
        return "unsupported valueType \"" + valueType + "\" (expected vector2)";
    if (auto it = entry.find("initialStateCheck"); it != entry.end()) {
        if (!it->is_boolean()) return "\"initialStateCheck\" must be a bool";
        action.initialStateCheck = it->get<bool>();
    }
    const Json* bindings = nullptr;
    if (std::string error = ReadArray(entry, "bindings", bindings); !error.empty()) return error;
    for (size_t i = 0; i < bindings->size(); ++i) {
        InputBindingDescription binding;
        if (std::string error = ReadBinding((*bindings)[i], binding); !error.empty())
            return "binding " + std::to_string(i) + ": " + error;
        action.bindings.push_back(std::move(binding));
    }
    return {};
}

// Maps and actions alike: each entry named, no name twice, errors led by the
// entry's name once it is known.
template <class T>
std::string ReadNamedEntries(const Json& entries, const char* kind, const char* separator,
                             std::string (*read)(const Json&, T&), std::vector<T>& out) {
    std::set<std::string> names;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Json& entry = entries[i];
        T item;
        std::string where = std::string(kind) + " " + std::to_string(i);
        if (!entry.is_object()) return where + ": expected an object";
        if (std::string error = ReadString(entry, "name", item.name, true); !error.empty())
            return where + ": " + error;
        where = std::string(kind) + " \"" + item.name + "\"";
        if (!names.insert(item.name).second) return where + ": the name is used twice";
        if (std::string error = read(entry, item); !error.empty()) return where + separator + error;
        out.push_back(std::move(item));
    }
    return {};
}

std::string ReadMap(const Json& entry, InputActionMapDescription& map) {
    if (std::string error = CheckKeys(entry, {"name", "id", "actions"}); !error.empty())
        return error;
    if (std::string error = ReadString(entry, "id", map.id, false); !error.empty()) return error;
    const Json* actions = nullptr;
    if (std::string error = ReadArray(entry, "actions", actions); !error.empty()) return error;
    return ReadNamedEntries(*actions, "action", ": ", &ReadAction, map.actions);
}

std::string ReadSet(const Json& document, InputActionSetDescription& set) {
    if (!document.is_object()) return "expected an object with \"name\" and \"maps\"";
    if (std::string error = CheckKeys(document, {"name", "controlSchemes", "maps"}); !error.empty())
        return error;
    if (std::string error = ReadString(document, "name", set.name, true); !error.empty())
        return error;
    const Json* schemes = nullptr;
    if (std::string error = ReadArray(document, "controlSchemes", schemes); !error.empty())
        return error;
    for (const Json& scheme : *schemes) {
        if (!scheme.is_string()) return "\"controlSchemes\" must be an array of names";
        set.controlSchemes.push_back(scheme.get<std::string>());
    }
    const Json* maps = nullptr;
    if (std::string error = ReadArray(document, "maps", maps); !error.empty()) return error;
    return ReadNamedEntries(*maps, "map", ", ", &ReadMap, set.maps);
}

}  // namespace

std::unique_ptr<InputActionSetDescription> InputActionSetDescription::Parse(const Json& document,
                                                                            std::string& error) {
    auto set = std::make_unique<InputActionSetDescription>();
    error = ReadSet(document, *set);
    if (!error.empty()) return nullptr;
    return set;
}

std::unique_ptr<InputActionSetDescription> AssetTraits<InputActionSetDescription>::Load(
    const std::filesystem::path& file, std::string& error) {
    std::optional<nlohmann::json> document = ReadJsonFile(file, error);
    if (!document) return nullptr;
    return InputActionSetDescription::Parse(*document, error);
}

}  // namespace engine
