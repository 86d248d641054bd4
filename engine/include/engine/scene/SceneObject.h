#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Scene;
class TemplatePool;

// An object of a scene: name, tag, layer, active flag, a transform in its
// parent's space and its components. Owned by its Scene; destroyed through
// Engine::Destroy, which takes effect at the end of the frame.
class SceneObject : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Layer index 0..31; names come from the project's layer list.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Scene* GetScene() const { return scene_; }
    // "Parent/Child/Grandchild" from the scene root, for errors and automation.
    std::string Path() const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    // Deactivating runs OnDisable on the hierarchy and drops its routines;
    // activating runs Awake (first time) and OnEnable.
    void SetActive(bool active);

    // Transform. Rotations as quaternions or as Euler angles in degrees.
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const {
        return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const {
        return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
    }
    void SetRotation(Quaternion rotation);
    // Both in one move, for code that places an object every frame.
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    // Grows whenever this object or an ancestor moves, so physics can tell
    // whether game code has moved a body directly.
    uint64_t TransformVersion() const;

    // Made by Instantiate from a template whose copies are kept for reuse.
    bool IsTemplateCopy() const { return pool_ != nullptr; }

    SceneObject* Parent() const { return parent_; }
    // Keeps the world pose by default, as a level author expects when
    // re-parenting. A parent in another scene moves the object to that scene.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<SceneObject*>& Children() const { return children_; }
    SceneObject* FindChild(std::string_view name) const;

    template <class T>
    T* AddComponent();
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInParent() const;
    template <class T>
    T* GetComponentInChildren() const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Adds an already made component (the content loader uses this).
    Component* AddComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class ObjectBuilder;
    friend class TemplatePool;
    SceneObject(Scene* scene, std::string name);

    void MarkTreeLive();
    void EnterActiveTree();
    void LeaveActiveTree();
    void MarkTreeDestroyed();
    // Components destroyed on their own go; a kept copy keeps their memory, for when it is made
    // fresh, and gives up their slots as if they were freed.
    void FreeDestroyedComponents();
    void TouchTransform();
    void AddChild(SceneObject* child);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool awakeAllowed_ = false;  // false while the loader is still building the object
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    uint64_t transformVersion_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The pool a copy of a template goes back to when destroyed.
    TemplatePool* pool_ = nullptr;
};

template <class T>
T* SceneObject::AddComponent() {
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_)
        if (!component->IsDestroyed())
            if (T* typed = dynamic_cast<T*>(component.get())) return typed;
    return nullptr;
}

template <class T>
void SceneObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& component : components_)
        if (!component->IsDestroyed())
            if (T* typed = dynamic_cast<T*>(component.get())) out.push_back(typed);
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* object = this; object; object = object->parent_)
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren() const {
    if (T* found = GetComponent<T>()) return found;
    for (const SceneObject* child : children_)
        if (T* found = child->GetComponentInChildren<T>()) return found;
    return nullptr;
}

}  // namespace engine
