#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: its objects in creation order. Objects are made through the
// engine (CreateObject, Instantiate, the content loader) and freed at the end
// of the frame in which they were destroyed, or when the scene unloads.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return name_; }
    // All objects, roots and children alike, in creation order.
    const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }
    std::vector<SceneObject*> Roots() const;
    // "Root/Child/Grandchild"; the first live match.
    SceneObject* FindByPath(std::string_view path) const;
    // The first live object with this name, at any depth.
    SceneObject* FindByName(std::string_view name) const;

    // A new active object, not yet woken: the caller wakes it with
    // Engine::Activate once it is fully built.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

private:
    friend class SceneObject;
    friend class Engine;
    friend class TemplatePool;
    void MoveTreeTo(SceneObject* root, Scene* target);
    // Frees the objects and components marked for destruction whose hooks have run; kept copies
    // of templates go back to their pools instead.
    void FreeDestroyed();
    void ReserveObjects(size_t more) { objects_.reserve(objects_.size() + more); }

    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

}  // namespace engine
