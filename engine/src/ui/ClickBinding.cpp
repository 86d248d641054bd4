/*
 * Turns a JSON click binding into an action name and a target object, and runs it on a click.
 * Reading checks the action at once but leaves the target to a deferred step, when the ids of the
 * objects are known. Run looks up object, component and action anew on each call.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/ui/UIActions.h"

namespace engine {

namespace {
std::string_view TypeOf(std::string_view action) {
    // "Door.Open" gives "Door"; without a dot, find returns npos and the whole name is the type.
    // The view points into the caller's string.
    return action.substr(0, action.find('.'));
}

Component* FindComponentOfType(const SceneObject& object, std::string_view typeName) {
    for (const auto& component : object.Components())
        if (!component->IsDestroyed() && component->TypeName() == typeName) return component.get();
    return nullptr;
}
}  // namespace

bool ClickBinding::Run() const {
    SceneObject* object = target.Get();
    const UIActions::Action* run = UIActions::Find(action);
    Component* component = object ? FindComponentOfType(*object, TypeOf(action)) : nullptr;
    if (!component || !run) return false;
    (*run)(*component);
    return true;
}

Result<> FieldCodec<ClickBinding>::Read(const Json& value, ClickBinding& out,
                                        ReadContext& context) {
    if (!value.is_object()) return Fail(JsonExpected(TypeName(), value));
    auto action = value.find("action");
    if (action == value.end() || !action->is_string())
        return Fail("a click binding needs an \"action\" string");
    out.action = action->get<std::string>();
    if (!UIActions::Find(out.action)) return Fail("unknown action '" + out.action + "'");
    auto target = value.find("target");
    if (target == value.end() || !target->is_string())
        return Fail("a click binding needs a \"target\" object id");
    const std::string id = target->get<std::string>();
    const std::string typeName(TypeOf(out.action));
    // The id and type name are copied because they are locals, but `out` is held by reference, so
    // the binding must stay at its address until the deferred step has run.
    context.deferred.push_back([&out, id, typeName](const IdMap& ids) -> Result<> {
        auto it = ids.find(id);
        if (it == ids.end()) return Fail("dangling reference '" + id + "': no object has this id");
        if (!FindComponentOfType(*it->second, typeName))
            return Fail("reference '" + id + "' has no " + typeName + " component");
        out.target = Handle<SceneObject>(it->second);
        return {};
    });
    return {};
}

}  // namespace engine
