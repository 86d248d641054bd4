#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Scene;
class SceneObject;

// A subsystem that the engine drives at fixed points of the frame (physics,
// input, audio, rendering). Each registers itself once with
// PD_REGISTER_ENGINE_SYSTEM; every engine makes one of each, in order.
class EngineSystem {
public:
    explicit EngineSystem(Engine& engine) : engine_(engine) {}
    virtual ~EngineSystem() = default;

    // Frame step 1, before anything else: read platform events.
    virtual void BeginFrame() {}
    // Frame step 3, after the every-physics-step hooks: step and deliver contacts.
    virtual void PhysicsStep(float /*stepSeconds*/) {}
    // Frame step 7: draw (when there is a window).
    virtual void Render() {}
    // A scene is about to be torn down (its objects still exist).
    virtual void SceneUnloading(Scene& /*scene*/) {}
    // A scene is being woken (its objects are built, none awake yet).
    virtual void SceneLoading(Scene& /*scene*/) {}
    // Copies of `prototype` (an object never woken) may be made during play:
    // what the system makes for each can be made now, while a level loads.
    virtual void Prewarm(const SceneObject& /*prototype*/, int /*copies*/) {}

protected:
    Engine& engine_;
};

struct EngineSystemFactory {
    int order;  // lower runs first in each step
    std::function<std::unique_ptr<EngineSystem>(Engine&)> create;
};

std::vector<EngineSystemFactory>& EngineSystemFactories();

struct EngineSystemRegistrar {
    EngineSystemRegistrar(int order, std::function<std::unique_ptr<EngineSystem>(Engine&)> create) {
        EngineSystemFactories().push_back({order, std::move(create)});
    }
};

}  // namespace engine

#define PD_REGISTER_ENGINE_SYSTEM(Type, order)                            \
    static ::engine::EngineSystemRegistrar pdEngineSystemRegistrar##Type( \
        order, [](::engine::Engine& engine) { return std::make_unique<Type>(engine); })
