#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "game/core/GameTypes.h"

namespace engine {
class Engine;
class SceneObject;
class Collider;
}  // namespace engine

namespace game {
class AimTarget;
class WallZone;
}  // namespace game

namespace app {

class TraceWriter;

// The trace's "objects" detail: the game's static events as they are raised,
// with their arguments, and after each frame the objects made and destroyed,
// the animator triggers set, and every few frames where the runners and the
// stacked boxes are. Only what changed in a frame is written.
class ObjectTrace {
public:
    ObjectTrace(engine::Engine& engine, TraceWriter& trace);
    ~ObjectTrace();
    ObjectTrace(const ObjectTrace&) = delete;
    ObjectTrace& operator=(const ObjectTrace&) = delete;

    // After each frame: what the frame made, destroyed and triggered.
    void AfterFrame();

private:
    // Objects are known by their serials, so that the lines of a frame come in the order the
    // objects were made, whatever slots they took.
    struct Known {
        std::string path;
        uint64_t parent;  // serial of the parent, 0 for a root
        uint64_t scene;   // the key of its scene
        engine::ObjectId id;
    };

    void Event(const char* name, nlohmann::ordered_json args);
    void BoxCollect(game::PlayerSide side);
    void Collide(bool state, game::AimTarget* target);
    void CrossZone(bool switched, engine::SceneObject* box);
    void FallDown(engine::SceneObject* box);
    void StopZoneEnter(float delay, engine::SceneObject* box);
    void Fail(engine::SceneObject* box);
    void WallEnter(engine::SceneObject* box);
    void Break(game::WallZone* wall);
    void SlowDown(engine::SceneObject* entering, engine::SceneObject* zone);
    void FinishStart();
    void FinishEnd(int first, int second);
    void Collected(engine::SceneObject* box);
    void Thrown();
    void UseResource(game::GameResouces resource, int count);
    void OutOfResource(game::GameResouces resource);

    engine::Engine& engine_;
    TraceWriter& trace_;
    std::map<uint64_t, Known> objects_;
    std::map<uint64_t, size_t> triggersSeen_;  // by animator
    std::vector<std::string> templates_;
    uint64_t startedFrame_ = 0;  // the frame the level last started
    bool wasStarted_ = false;
};

}  // namespace app
