/*
 * Owns a scene's objects in one flat list, while the tree is kept as plain pointers between them.
 * Destroyed objects stay allocated, though the lookups skip them, until FreeDestroyed detaches and
 * frees them.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "scene/TemplatePool.h"

namespace engine {

Scene::~Scene() {
    // Children first, so nothing points at freed parents while going.
    while (!objects_.empty()) objects_.pop_back();
}

std::vector<SceneObject*> Scene::Roots() const {
    std::vector<SceneObject*> roots;
    for (const auto& object : objects_)
        if (!object->Parent() && !object->IsDestroyed()) roots.push_back(object.get());
    return roots;
}

SceneObject* Scene::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->Parent() || object->IsDestroyed() || object->Name() != rootName) continue;
        SceneObject* current = object.get();
        // For "Menu/Panel/Ok" the rest is "Panel/Ok", taken apart one name per round. A trailing
        // slash leaves it empty, so "Menu/" finds the root itself.
        std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
        while (current && !rest.empty()) {
            const size_t next = rest.find('/');
            current = current->FindChild(rest.substr(0, next));
            rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
        }
        // If the path breaks off under this root, the search goes on with the next root of the
        // same name.
        if (current) return current;
    }
    return nullptr;
}

SceneObject* Scene::FindByName(std::string_view name) const {
    for (const auto& object : objects_)
        if (!object->IsDestroyed() && object->Name() == name) return object.get();
    return nullptr;
}

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name))));
    SceneObject* object = objects_.back().get();
    if (parent) {
        object->parent_ = parent;
        parent->AddChild(object);
    }
    return object;
}

// Does nothing, for the children either, when this scene does not own root. The target must be
// another scene, since appending to the same list could invalidate the iterator.
void Scene::MoveTreeTo(SceneObject* root, Scene* target) {
    auto it = std::find_if(objects_.begin(), objects_.end(),
                           [&](const auto& owned) { return owned.get() == root; });
    if (it == objects_.end()) return;
    target->objects_.push_back(std::move(*it));
    // The emptied slot goes before the recursion, which searches and shrinks this same list.
    objects_.erase(it);
    root->scene_ = target;
    for (SceneObject* child : root->children_) MoveTreeTo(child, target);
}

void Scene::FreeDestroyed() {
    // Kept copies leave the list first (their entries left null).
    for (auto& object : objects_)
        if (object->IsDestroyed() && object->pool_) object->pool_->Keep(object);
    // Detach from live parents, then free; a destroyed parent takes its
    // children with it, so nothing live ever points at a freed object.
    for (const auto& object : objects_)
        if (object && object->IsDestroyed() && object->parent_ && !object->parent_->IsDestroyed())
            std::erase(object->parent_->children_, object.get());
    // Freeing waits until the loop above is done, because that loop still reads the parents'
    // destroyed flags.
    std::erase_if(objects_, [](const auto& object) { return !object || object->IsDestroyed(); });
    for (const auto& object : objects_) object->FreeDestroyedComponents();
}

}  // namespace engine
