#pragma once

#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/FieldCodec.h"

namespace engine {

class Content;
class Scene;
struct Template;

// Turns the objects of one content file into scene objects, asleep (no hooks
// run), collecting every error it meets instead of stopping at the first.
//
// An object entry: "id", "name", "tag", "layer", "active", "position",
// "rotation" (Euler degrees), "scale", "components", "children", and
// "template" to place a copy of a template (its own entries then override the
// copy's name, pose, tag, layer and active flag, "overrides" sets fields of
// the copy's root components by type, and "components" and "children" add
// more). A component entry: "type", optional "enabled", then its fields.
class ObjectBuilder {
public:
    ObjectBuilder(Content& content, std::string file, std::vector<ContentError>& errors);

    // The "objects" array of a scene document.
    void BuildScene(const Json& document, Scene& scene);
    // A copy of a template's tree under `parent` (or as a root).
    SceneObject* BuildTemplate(const Template& objectTemplate, Scene& scene, SceneObject* parent);

private:
    struct Pass {
        IdMap ids;
        struct Deferred {
            std::string objectPath, component, field;
            std::function<Result<>(const IdMap&)> resolve;
        };
        std::vector<Deferred> deferred;
    };

    SceneObject* BuildObject(const Json& entry, Scene& scene, SceneObject* parent, Pass& pass,
                             int depth);
    void ApplyObjectFields(const Json& entry, SceneObject& object, Pass& pass);
    void BuildComponent(const Json& entry, SceneObject& object, Pass& pass);
    void CheckCrowding(Scene& scene);
    void CheckColliderRoom(Component& component, SceneObject& object, const std::string& type);
    void ReadFields(const Json& entry, Component& component, const struct ComponentInfo& info,
                    SceneObject& object, Pass& pass, bool skipType);
    void Resolve(Pass& pass);
    void Fail(std::string objectPath, std::string component, std::string field,
              std::string message);

    Content& content_;
    std::string file_;
    std::vector<ContentError>& errors_;
    bool tooManyObjects_ = false;
};

}  // namespace engine
