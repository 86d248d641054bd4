#pragma once

#include <memory>
#include <vector>

namespace engine {

class Content;
class Scene;
class SceneObject;
struct ComponentInfo;
struct Template;

// Copies of one template (one object, no children: a thrown toy, a ball)
// kept for Instantiate to hand out again. A copy whose object is destroyed
// comes back here instead of being freed; handing it out makes it a fresh
// copy in its own memory (the components made afresh, then given the
// template's values from a prototype that is never woken), so a race that
// throws and destroys allocates nothing for it. A copy that game code changed
// in shape (a component added) is freed as usual.
class TemplatePool {
public:
    // Null for a template that is not one object without children.
    static std::unique_ptr<TemplatePool> Make(Content& content, const Template& source,
                                              Scene& workshop);
    ~TemplatePool();

    const Template& Source() const { return source_; }
    const SceneObject& Prototype() const { return *prototype_; }
    size_t Kept() const { return kept_.size(); }

    // Builds copies ahead of use (while a level loads), up to `count` kept.
    void Reserve(int count);
    // A kept copy made fresh, in `scene` under `parent`, not yet woken; null
    // when none is kept.
    SceneObject* Take(Scene& scene, SceneObject* parent);
    // Keeps a destroyed copy whose hooks have run, taking it out of `owner`
    // (left null); false when it cannot be made fresh again.
    bool Keep(std::unique_ptr<SceneObject>& owner);

private:
    TemplatePool(Content& content, const Template& source, Scene& workshop);
    std::unique_ptr<SceneObject> Build();
    // Gives up the slots of a copy never handed out, last taken first, so
    // the slot table is as if it had never been built.
    static void Unbuild(SceneObject& copy);

    Content& content_;
    const Template& source_;
    Scene& workshop_;
    std::unique_ptr<SceneObject> prototype_;
    std::vector<const ComponentInfo*> infos_;  // by component, as in the prototype
    std::vector<std::unique_ptr<SceneObject>> kept_;
};

}  // namespace engine
