/*
 * Builds scene objects from JSON entries and records faults in a shared error list, going on past
 * a bad field so that one run can report many. BuildObject recurses: it creates an object or
 * copies a template, applies the entry's own fields, then components, overrides and children.
 * References to other objects wait in a Pass together with the ids met so far, and Resolve settles
 * them at the end. Each template copy gets its own Pass, which keeps its ids apart from those
 * around it. Content owns the templates and in turn uses this class to test them.
 */
#include "engine/content/ObjectBuilder.h"

#include <cmath>
#include <map>
#include <tuple>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/LevelLimits.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {
constexpr int kMaxDepth = 32;  // deeper nesting means a template that contains itself

const std::vector<std::string>& ObjectKeys() {
    static const std::vector<std::string> keys{"id",         "name",     "tag",      "layer",
                                               "active",     "position", "rotation", "scale",
                                               "components", "children", "template", "overrides"};
    return keys;
}
}  // namespace

ObjectBuilder::ObjectBuilder(Content& content, std::string file, std::vector<ContentError>& errors)
    : content_(content), file_(std::move(file)), errors_(errors) {}

void ObjectBuilder::Fail(std::string objectPath, std::string component, std::string field,
                         std::string message) {
    errors_.push_back(
        {file_, std::move(objectPath), std::move(component), std::move(field), std::move(message)});
}

// Unknown keys are reported but do not stop the build; a missing objects array does. A single Pass
// covers the scene, so ids must be unique across its entries and a reference may name an object
// that comes later.
void ObjectBuilder::BuildScene(const Json& document, Scene& scene) {
    if (!document.is_object()) return Fail("", "", "", "expected an object with \"objects\"");
    for (const auto& [key, value] : document.items())
        if (key != "objects") Fail("", "", key, "unknown field");
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array())
        return Fail("", "", "objects", "expected an array of objects");
    Pass pass;
    for (const Json& entry : *objects) BuildObject(entry, scene, nullptr, pass, 0);
    Resolve(pass);
    CheckCrowding(scene);
}

// Colliders piled at one place: each is a body the physics pairs with every other there.
void ObjectBuilder::CheckCrowding(Scene& scene) {
    std::map<std::tuple<long, long, long>, int> places;
    for (const auto& object : scene.Objects()) {
        if (!object->GetComponent<Collider>()) continue;
        const Vector3 at = object->Position();
        // Rounds each coordinate to the nearest whole number, so 0.6 and 1.4 share place 1 while
        // 1.5 goes to 2. An object counts once, however many colliders it has.
        const auto place = std::make_tuple(std::lround(at.x), std::lround(at.y), std::lround(at.z));
        // Equality, not greater-than, gives one error per place: were the limit 4, the fifth
        // object would report and the sixth stay silent.
        if (++places[place] != kMaxCollidersAtOnePlace + 1) continue;
        Fail(object->Path(), "", "position",
             "more than " + std::to_string(kMaxCollidersAtOnePlace) +
                 " colliders within one unit of (" + std::to_string(std::get<0>(place)) + ", " +
                 std::to_string(std::get<1>(place)) + ", " + std::to_string(std::get<2>(place)) +
                 "): a level holds no more at one place");
    }
}

// The new Pass on each call lets the same template be built many times without duplicate ids.
// Returns null if the root could not be built.
SceneObject* ObjectBuilder::BuildTemplate(const Template& objectTemplate, Scene& scene,
                                          SceneObject* parent) {
    Pass pass;
    SceneObject* root = BuildObject(objectTemplate.root, scene, parent, pass, 0);
    Resolve(pass);
    return root;
}

// Returns null when nothing was built: the entry is not an object, a limit is reached, or its
// template failed. The caller's loop then goes on with the next sibling. Faults in single fields
// are recorded and the object is kept.
SceneObject* ObjectBuilder::BuildObject(const Json& entry, Scene& scene, SceneObject* parent,
                                        Pass& pass, int depth) {
    const std::string parentPath = parent ? parent->Path() + "/" : "";
    if (!entry.is_object()) {
        Fail(parentPath + "?", "", "", JsonExpected("an object entry", entry));
        return nullptr;
    }
    std::string name = "Object";
    if (auto it = entry.find("name"); it != entry.end())
        if (Result<> read = ReadJsonValue(*it, name); !read)
            Fail(parentPath + "?", "", "name", read.Error());
    // Counts all objects already in the scene. The flag makes the limit one error for this
    // builder, where each further entry would add its own.
    if (scene.Objects().size() >= kMaxSceneObjects) {
        if (!tooManyObjects_)
            Fail(parentPath + name, "", "",
                 "more than " + std::to_string(kMaxSceneObjects) +
                     " objects: a level holds no more (the rest are not built)");
        tooManyObjects_ = true;
        return nullptr;
    }
    // Depth starts at 0 and grows by one for each child level and each template step, so 32 still
    // builds and 33 fails. A template whose root names itself creates no object on the way, so the
    // object limit alone would not stop it.
    if (depth > kMaxDepth) {
        Fail(parentPath + name, "", "template",
             "objects nest too deep (does a template contain itself?)");
        return nullptr;
    }

    SceneObject* object = nullptr;
    if (auto it = entry.find("template"); it != entry.end()) {
        std::vector<ContentError> templateErrors;
        const Template* found = it->is_string()
                                    ? content_.FindTemplate(it->get<std::string>(), templateErrors)
                                    : nullptr;
        if (!found) {
            std::string message =
                it->is_string() ? "missing or broken template '" + it->get<std::string>() + "'"
                                : JsonExpected("a template name", *it);
            if (!templateErrors.empty()) message += " (" + templateErrors.front().ToString() + ")";
            Fail(parentPath + name, "", "template", message);
            return nullptr;
        }
        Pass inner;  // the template's own ids stay its own
        object = BuildObject(found->root, scene, parent, inner, depth + 1);
        // Settles the copy's references against the template's ids alone; inner goes away at the
        // end of this block.
        Resolve(inner);
        if (!object) return nullptr;
        // Without a name in the entry, the copy keeps the one from its template.
        if (entry.contains("name")) object->SetName(name);
    } else {
        object = scene.CreateObject(name, parent);
    }

    // A copy's root joins the outer ids here, so entries around it can refer to the copy as a
    // whole. On a duplicate, emplace keeps the first object.
    if (auto it = entry.find("id"); it != entry.end()) {
        if (!it->is_string())
            Fail(object->Path(), "", "id", JsonExpected("a string", *it));
        else if (!pass.ids.emplace(it->get<std::string>(), object).second)
            Fail(object->Path(), "", "id", "duplicate id '" + it->get<std::string>() + "'");
    }
    for (const auto& [key, value] : entry.items())
        if (std::find(ObjectKeys().begin(), ObjectKeys().end(), key) == ObjectKeys().end())
            Fail(object->Path(), "", key, "unknown field");
    ApplyObjectFields(entry, *object, pass);

    // On a template copy these are added to the components it already has.
    if (auto it = entry.find("components"); it != entry.end()) {
        if (!it->is_array())
            Fail(object->Path(), "", "components", JsonExpected("an array", *it));
        else
            for (const Json& component : *it) BuildComponent(component, *object, pass);
    }
    if (auto it = entry.find("overrides"); it != entry.end()) {
        if (!entry.contains("template") || !it->is_object()) {
            Fail(object->Path(), "", "overrides",
                 "expected an object by component type, on a template copy");
        } else {
            // References in an override are queued in pass, so their ids are looked up among the
            // surrounding entries and not inside the template.
            for (const auto& [typeName, fields] : it->items()) {
                const ComponentInfo* info = ComponentRegistry::Instance().Find(typeName);
                Component* target = nullptr;
                for (const auto& component : object->Components())
                    if (info && component->TypeName() == info->name) target = component.get();
                if (!target || !fields.is_object())
                    Fail(object->Path(), typeName, "",
                         "the template copy has no such component to override");
                else
                    ReadFields(fields, *target, *info, *object, pass, false);
            }
        }
    }
    if (auto it = entry.find("children"); it != entry.end()) {
        if (!it->is_array())
            Fail(object->Path(), "", "children", JsonExpected("an array", *it));
        else
            for (const Json& child : *it) BuildObject(child, scene, object, pass, depth + 1);
    }
    return object;
}

// Sets only what the entry mentions; absent keys keep the object's present values, which on a copy
// come from the template. A value that cannot be read or exceeds its limit is reported and not
// applied.
void ObjectBuilder::ApplyObjectFields(const Json& entry, SceneObject& object, Pass& pass) {
    std::vector<std::function<Result<>(const IdMap&)>> unused;
    ReadContext context{content_, unused};
    auto readVector = [&](const char* key, auto apply, auto check) {
        auto it = entry.find(key);
        if (it == entry.end()) return;
        Vector3 value;
        Result<> read = FieldCodec<Vector3>::Read(*it, value, context);
        if (read) read = check(value);
        if (!read)
            Fail(object.Path(), "", key, read.Error());
        else
            apply(value);
    };
    const auto anyAngle = [](Vector3) { return Result<>(); };
    const auto setPosition = [&](Vector3 v) { object.SetLocalPosition(v); };
    const auto setRotation = [&](Vector3 v) { object.SetLocalEulerAngles(v); };
    const auto setScale = [&](Vector3 v) { object.SetLocalScale(v); };
    readVector("position", setPosition, CheckCoordinate);
    readVector("rotation", setRotation, anyAngle);
    readVector("scale", setScale, CheckScale);
    if (auto it = entry.find("tag"); it != entry.end()) {
        std::string tag;
        if (Result<> read = ReadJsonValue(*it, tag); !read)
            Fail(object.Path(), "", "tag", read.Error());
        else
            object.SetTag(tag);
    }
    if (auto it = entry.find("layer"); it != entry.end()) {
        // -1 stands for a non-string as well, so both cases share the message below.
        const int layer = it->is_string() ? content_.LayerIndex(it->get<std::string>()) : -1;
        if (layer < 0)
            Fail(object.Path(), "", "layer",
                 "unknown layer " + JsonValueText(*it) + " (layers come from project.json)");
        else
            object.SetLayer(layer);
    }
    if (auto it = entry.find("active"); it != entry.end())
        if (Result<> read = ReadJsonValue(*it, object.activeSelf_); !read)
            Fail(object.Path(), "", "active", read.Error());
    (void)pass;
}

// The component is attached before its fields are read, so a bad field is reported but does not
// remove it. An unknown type adds nothing.
void ObjectBuilder::BuildComponent(const Json& entry, SceneObject& object, Pass& pass) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
        Fail(object.Path(), "", "type", "a component entry needs a \"type\" name");
        return;
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentInfo* info = ComponentRegistry::Instance().Find(typeName);
    if (!info) {
        Fail(object.Path(), typeName, "", "unknown component type '" + typeName + "'");
        return;
    }
    std::unique_ptr<Component> component = ComponentRegistry::Instance().Create(*info);
    Component& added = *object.AddComponent(std::move(component));
    ReadFields(entry, added, *info, object, pass, true);
    // Needs the final values, so it follows ReadFields; it also tests defaults the entry left
    // alone.
    CheckColliderRoom(added, object, info->name);
}

// A collider's centre and size within the room a level has.
void ObjectBuilder::CheckColliderRoom(Component& component, SceneObject& object,
                                      const std::string& type) {
    const auto* collider = dynamic_cast<const Collider*>(&component);
    if (!collider) return;
    const auto check = [&](const char* field, const Result<>& limit) {
        if (!limit) Fail(object.Path(), type, field, limit.Error());
    };
    check("center", CheckCoordinate(collider->center));
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider))
        check("size", CheckSize(box->size));
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(collider))
        check("radius", CheckSize(sphere->radius));
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(collider)) {
        check("radius", CheckSize(capsule->radius));
        check("height", CheckSize(capsule->height));
    }
}

// With skipType, the type key of a component entry is passed over; overrides name the type
// outside, so there it is treated as a field name. The enabled key is handled here because it
// belongs to Component itself and not to the declared fields.
void ObjectBuilder::ReadFields(const Json& entry, Component& component, const ComponentInfo& info,
                               SceneObject& object, Pass& pass, bool skipType) {
    for (const auto& [key, value] : entry.items()) {
        if (skipType && key == "type") continue;
        if (key == "enabled") {
            if (Result<> read = ReadJsonValue(value, component.enabled_); !read)
                Fail(object.Path(), info.name, key, read.Error());
            continue;
        }
        const FieldInfo* field = info.FindField(key);
        if (!field) {
            Fail(object.Path(), info.name, key, "unknown field");
            continue;
        }
        // A fresh list per field lets each queued lookup be labelled with the object, component
        // and field it came from, so a dangling reference found later is reported at the right
        // place.
        std::vector<std::function<Result<>(const IdMap&)>> deferred;
        ReadContext context{content_, deferred};
        if (Result<> read = field->read(component, value, context); !read)
            Fail(object.Path(), info.name, key, read.Error());
        for (auto& resolve : deferred)
            pass.deferred.push_back({object.Path(), info.name, key, std::move(resolve)});
    }
}

// Call once the entries of the pass are built: before that, ids of later objects would be reported
// as dangling. Clearing afterwards keeps a lookup from running twice.
void ObjectBuilder::Resolve(Pass& pass) {
    for (const Pass::Deferred& deferred : pass.deferred) {
        if (Result<> resolved = deferred.resolve(pass.ids); !resolved)
            Fail(deferred.objectPath, deferred.component, deferred.field, resolved.Error());
    }
    pass.deferred.clear();
}

}  // namespace engine
