#pragma once

#include <string>

#include "engine/core/Object.h"

namespace engine {

class SceneObject;
class Scene;

// A part of a scene object. The lifecycle calls below are made by the engine,
// never by game code:
//   Awake      once, when the object is first active in the hierarchy
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first frame update (behaviours only)
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, when its destruction takes effect at the end of the frame
class Component : public Object {
public:
    ~Component() override = default;

    SceneObject* Owner() const { return owner_; }
    Scene* GetScene() const;
    // The registered type name, as written in content files.
    const std::string& TypeName() const { return *typeName_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    bool IsBehaviour() const { return isBehaviour_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    Component() = default;
    bool isBehaviour_ = false;

private:
    friend class SceneObject;
    friend class Engine;
    friend class ComponentRegistry;
    friend class ObjectBuilder;
    friend class TemplatePool;

    // Lifecycle plumbing shared by all components, driven by SceneObject.
    void EnterActive();
    void LeaveActive();
    // OnDisable if live, then OnDestroy once, for components that woke.
    void RunDestroyHooks();
    virtual void ScheduleStart() {}

    SceneObject* owner_ = nullptr;
    const std::string* typeName_ = &kUnnamed;  // the registry's name of the type
    static inline const std::string kUnnamed;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // between OnEnable and OnDisable
    bool destroyHooksRun_ = false;
};

}  // namespace engine
