/*
 * Drives the lifecycle hooks from flags that are set before the hook runs, so a hook that
 * re-enters finds its step already taken. Awake comes before OnEnable, and comes even to a
 * disabled component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneObject.h"

namespace engine {

Scene* Component::GetScene() const {
    return owner_ ? owner_->GetScene() : nullptr;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && owner_ && owner_->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->awakeAllowed_ || !owner_->ActiveInHierarchy()) return;
    if (enabled)
        EnterActive();
    else
        LeaveActive();
}

void Component::EnterActive() {
    if (IsDestroyed()) return;
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Checked again because Awake may have disabled or destroyed the component.
    if (enabled_ && !live_ && !IsDestroyed()) {
        live_ = true;
        OnEnable();
        ScheduleStart();
    }
}

void Component::RunDestroyHooks() {
    LeaveActive();
    // A component that was not awoken gets no OnDestroy.
    if (!awoken_ || destroyHooksRun_) return;
    destroyHooksRun_ = true;
    OnDestroy();
}

void Component::LeaveActive() {
    if (!live_) return;
    live_ = false;
    OnDisable();
}

}  // namespace engine
