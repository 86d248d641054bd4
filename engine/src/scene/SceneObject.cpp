/*
 * Keeps a tree of objects with their components, local poses and active state. World values are
 * worked out from the parent chain, so a pose setter stores local values and TouchTransform then
 * raises the version of the object and of what lies below it. Activity has two parts, the object's
 * own flag and its ancestors'; enter and leave hooks run down the tree only when the combined
 * state changes and awakeAllowed_ is set. Destroying first marks a tree, and destroyed components
 * are freed in a separate step.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Fail.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// A rotation within a few float roundings of unit length (a Slerp's, Euler's,
// Bullet's) is kept as it is: normalising it again would only move its last
// bits, and a rotation built up step by step can drift no further than this
// before it is normalised. Inlined, so that the rotation stays in registers on
// its way to the object.
[[gnu::always_inline]] inline Quaternion UnitRotation(Quaternion rotation) {
    // The slack is about 9.5e-7 on the squared length, so 1.0000005 is kept as it is and 1.00001
    // is normalised.
    constexpr float kUnitSqrNormSlack = 8 * std::numeric_limits<float>::epsilon();
    const float sqrNorm = Dot(rotation, rotation);
    return std::fabs(sqrNorm - 1.0f) <= kUnitSqrNormSlack ? rotation : rotation.Normalized();
}

}  // namespace

SceneObject::SceneObject(Scene* scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name_ : name_;
}

// One inactive ancestor is enough for false. The destroyed mark is read on this object alone,
// which suffices because MarkTreeDestroyed sets it on the children too.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent_)
        if (!object->activeSelf_) return false;
    return !IsDestroyed();
}

// Under an inactive parent only the flag changes; the hooks wait until EnterActiveTree comes down
// from above.
void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active || IsDestroyed()) return;
    const bool parentActive = !parent_ || parent_->ActiveInHierarchy();
    if (!active) {
        // Leaving must come before the flag is cleared, since LeaveActiveTree returns at once on
        // an object whose flag is off. Entering needs the opposite order.
        if (parentActive && awakeAllowed_) LeaveActiveTree();
        activeSelf_ = false;
    } else {
        activeSelf_ = true;
        if (parentActive && awakeAllowed_) EnterActiveTree();
    }
}

// Only opens the gate for hooks and runs none itself.
void SceneObject::MarkTreeLive() {
    awakeAllowed_ = true;
    for (SceneObject* child : children_) child->MarkTreeLive();
}

// An object's components enter before its children do. A child switched off itself ends the walk
// there, so its whole subtree stays out.
void SceneObject::EnterActiveTree() {
    if (!activeSelf_ || IsDestroyed()) return;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->EnterActive();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->EnterActiveTree();
}

void SceneObject::LeaveActiveTree() {
    if (!activeSelf_) return;
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->LeaveActive();
    // Stopped after the hooks have run, so that a routine started by one of them is stopped as
    // well.
    for (const auto& component : components_)
        if (component->IsBehaviour()) static_cast<Behaviour*>(component.get())->StopAllRoutines();
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->LeaveActiveTree();
}

// Marks without freeing or running leave hooks, so pointers into the tree still point at live
// memory afterwards.
void SceneObject::MarkTreeDestroyed() {
    MarkDestroyed();
    for (const auto& component : components_) {
        if (component->IsBehaviour()) static_cast<Behaviour*>(component.get())->StopAllRoutines();
        component->MarkDestroyed();
    }
    for (SceneObject* child : children_) child->MarkTreeDestroyed();
}

// A pooled copy gives up only the slots of its destroyed components and keeps their memory, so
// components_ still matches the pool's list by index when TemplatePool::Keep compares them.
// HoldsSlot stops a second call from releasing a slot twice.
void SceneObject::FreeDestroyedComponents() {
    if (!pool_) {
        std::erase_if(components_, [](const auto& component) { return component->IsDestroyed(); });
        return;
    }
    for (const auto& component : components_)
        if (component->IsDestroyed() && component->HoldsSlot()) component->ReleaseSlot();
}

Component* SceneObject::AddComponent(std::unique_ptr<Component> component) {
    ComponentRegistry::Instance().Prepare(*component);
    component->owner_ = this;
    Component* added = component.get();
    components_.push_back(std::move(component));
    // Entered last, so that the hook finds the component already owned and listed. On an inactive
    // object it enters later, with EnterActiveTree.
    if (awakeAllowed_ && ActiveInHierarchy()) added->EnterActive();
    return added;
}

// Room for a few children from the first on, so that one given mid-race (a shot
// under its runner) finds room without allocating.
void SceneObject::AddChild(SceneObject* child) {
    // Capacity goes 4, 8, 16: an empty list takes max(4, 0), a full list of 4 takes max(4, 8).
    constexpr size_t kFirstRoom = 4;
    if (children_.size() == children_.capacity())
        children_.reserve(std::max(kFirstRoom, 2 * children_.size()));
    children_.push_back(child);
}

// Descendants are touched too, because their world poses depend on this one.
void SceneObject::TouchTransform() {
    ++transformVersion_;
    for (SceneObject* child : children_) child->TouchTransform();
}

uint64_t SceneObject::TransformVersion() const {
    return transformVersion_;
}

void SceneObject::SetLocalPosition(Vector3 position) {
    localPosition_ = position;
    TouchTransform();
}

void SceneObject::SetLocalRotation(Quaternion rotation) {
    localRotation_ = UnitRotation(rotation);
    TouchTransform();
}

void SceneObject::SetLocalScale(Vector3 scale) {
    localScale_ = scale;
    TouchTransform();
}

void SceneObject::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void SceneObject::SetRotation(Quaternion rotation) {
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * rotation : rotation);
}

// Sets both with one walk of the subtree, where SetPosition followed by SetRotation would take
// two.
void SceneObject::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(position);
        rotation = parent_->Rotation().Inverse() * rotation;
    } else {
        localPosition_ = position;
    }
    localRotation_ = UnitRotation(rotation);
    TouchTransform();
}

Vector3 SceneObject::LossyScale() const {
    return parent_ ? Scale(parent_->LossyScale(), localScale_) : localScale_;
}

Vector3 SceneObject::TransformPoint(Vector3 local) const {
    return Position() + Rotation() * Scale(LossyScale(), local);
}

// Undoes TransformPoint in reverse: position, rotation, then scale. With an unrotated object at x
// = 10 and scale 2, world x = 14 becomes (14 - 10) / 2 = 2.
Vector3 SceneObject::InverseTransformPoint(Vector3 world) const {
    const Vector3 scale = LossyScale();
    const Vector3 unrotated = Rotation().Inverse() * (world - Position());
    // An axis scaled to zero has lost its coordinate; 0 stands in for it instead of an infinity or
    // NaN.
    auto safeDivide = [](float value, float by) { return by == 0.0f ? 0.0f : value / by; };
    return Vector3{safeDivide(unrotated.x, scale.x), safeDivide(unrotated.y, scale.y),
                   safeDivide(unrotated.z, scale.z)};
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    PD_FAIL_IF(parent == this, "'" + Path() + "' cannot be its own parent");
    for (const SceneObject* up = parent; up; up = up->parent_)
        PD_FAIL_IF(up == this, "'" + parent->Path() + "' is below '" + Path() +
                                   "': it cannot become its parent, that would close a cycle");
    // Pose and activity are read before the links change, as both depend on the old parent.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const bool wasActive = ActiveInHierarchy();

    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->AddChild(this);
    if (parent_ && parent_->scene_ != scene_) scene_->MoveTreeTo(this, parent_->scene_);

    // Position and rotation are carried over but localScale_ is not, so the world scale may
    // change. Without keepWorldPose the local values stay and the object moves with its new
    // parent.
    if (keepWorldPose) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent_ ? parent_->Rotation().Inverse() * worldRotation : worldRotation;
    }
    TouchTransform();
    // Hooks run only if the move changed the combined state; going from one active parent to
    // another runs none.
    const bool isActive = ActiveInHierarchy();
    if (awakeAllowed_ && wasActive && !isActive) LeaveActiveTree();
    if (awakeAllowed_ && !wasActive && isActive) EnterActiveTree();
}

// Looks at direct children only and returns the first match in child order.
SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_)
        if (child->name_ == name && !child->IsDestroyed()) return child;
    return nullptr;
}

}  // namespace engine
