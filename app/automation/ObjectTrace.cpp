/*
 * Writes trace lines from two sources: handlers subscribed to the game's static events, which
 * write through Event, and AfterFrame, which compares the loaded scenes with what it remembered.
 * objects_ holds what was known at the end of the last AfterFrame: new objects are those missing
 * from it, destroyed ones those in it but no longer in a scene. Objects are recorded even when no
 * line is written for them, since the next comparison rests on it. The constructor subscribes and
 * the destructor unsubscribes, and the engine and the trace writer must outlive the object.
 */
#include "app/automation/ObjectTrace.h"

#include <algorithm>
#include <set>

#include "app/automation/TraceWriter.h"
#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/content/EnumNames.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishZone.h"
#include "game/finish/ParticleCollider.h"
#include "game/runners/Player.h"
#include "game/runners/SameSpeedZone.h"
#include "game/runners/SecondPlayer.h"
#include "game/shooting/CannonControl.h"
#include "game/shooting/ShootControl.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/stack/StackManager.h"
#include "game/track/AimTarget.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "game/ui/ResourceButton.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// Counted from the frame the level started: a start at frame 1007 gives lines at 1007, 1037, 1067.
constexpr uint64_t kPositionEvery = 30;  // frames between position lines

// Rounds in double, not float: 1.23456 becomes 1235 / 1000 and prints as 1.235, where a float
// widened for JSON would print a tail of stray digits.
Json Where(const engine::Vector3& p) {
    // Millimetres are plenty, and keep the lines short.
    const auto round = [](float v) { return std::round(double(v) * 1000.0) / 1000.0; };
    return Json::array({round(p.x), round(p.y), round(p.z)});
}

// A missing object becomes JSON null, so the arguments after it keep their places.
Json PathOf(const engine::SceneObject* object) {
    return object ? Json(object->Path()) : Json(nullptr);
}

}  // namespace

ObjectTrace::ObjectTrace(engine::Engine& engine, TraceWriter& trace)
    : engine_(engine), trace_(trace), templates_(engine.GetContent().TemplateNames()) {
    // The events are static and are handed this object's address, so each line here needs its twin
    // in the destructor; a handler left subscribed would be called on a dead object.
    game::Box::onBoxCollect.Subscribe<&ObjectTrace::BoxCollect>(this);
    game::AimTarget::onCollide.Subscribe<&ObjectTrace::Collide>(this);
    game::CrossZone::onCrossZone.Subscribe<&ObjectTrace::CrossZone>(this);
    game::HoleZone::onFallDown.Subscribe<&ObjectTrace::FallDown>(this);
    game::StopZone::onStopZoneEnter.Subscribe<&ObjectTrace::StopZoneEnter>(this);
    game::SwichableWall::onFail.Subscribe<&ObjectTrace::Fail>(this);
    game::WallZone::onWallEnter.Subscribe<&ObjectTrace::WallEnter>(this);
    game::WallZone::onBreak.Subscribe<&ObjectTrace::Break>(this);
    game::SameSpeedZone::onSlowDown.Subscribe<&ObjectTrace::SlowDown>(this);
    game::FinishZone::onFinishStart.Subscribe<&ObjectTrace::FinishStart>(this);
    game::FinishZone::onFinishEnd.Subscribe<&ObjectTrace::FinishEnd>(this);
    game::ParticleCollider::CollisionEnter.Subscribe<&ObjectTrace::Collected>(this);
    // Both throw events share one handler, so the trace does not tell which of them was raised.
    game::ShootControl::onThrow.Subscribe<&ObjectTrace::Thrown>(this);
    game::CannonControl::onThrow.Subscribe<&ObjectTrace::Thrown>(this);
    game::ResourceButton::onUseResource.Subscribe<&ObjectTrace::UseResource>(this);
    game::ResourceButton::onOutOfResource.Subscribe<&ObjectTrace::OutOfResource>(this);
}

ObjectTrace::~ObjectTrace() {
    game::Box::onBoxCollect.Unsubscribe<&ObjectTrace::BoxCollect>(this);
    game::AimTarget::onCollide.Unsubscribe<&ObjectTrace::Collide>(this);
    game::CrossZone::onCrossZone.Unsubscribe<&ObjectTrace::CrossZone>(this);
    game::HoleZone::onFallDown.Unsubscribe<&ObjectTrace::FallDown>(this);
    game::StopZone::onStopZoneEnter.Unsubscribe<&ObjectTrace::StopZoneEnter>(this);
    game::SwichableWall::onFail.Unsubscribe<&ObjectTrace::Fail>(this);
    game::WallZone::onWallEnter.Unsubscribe<&ObjectTrace::WallEnter>(this);
    game::WallZone::onBreak.Unsubscribe<&ObjectTrace::Break>(this);
    game::SameSpeedZone::onSlowDown.Unsubscribe<&ObjectTrace::SlowDown>(this);
    game::FinishZone::onFinishStart.Unsubscribe<&ObjectTrace::FinishStart>(this);
    game::FinishZone::onFinishEnd.Unsubscribe<&ObjectTrace::FinishEnd>(this);
    game::ParticleCollider::CollisionEnter.Unsubscribe<&ObjectTrace::Collected>(this);
    game::ShootControl::onThrow.Unsubscribe<&ObjectTrace::Thrown>(this);
    game::CannonControl::onThrow.Unsubscribe<&ObjectTrace::Thrown>(this);
    game::ResourceButton::onUseResource.Unsubscribe<&ObjectTrace::UseResource>(this);
    game::ResourceButton::onOutOfResource.Unsubscribe<&ObjectTrace::OutOfResource>(this);
}

// Gives every game event the same shape: a line of type "event" with the event's name and its
// arguments.
void ObjectTrace::Event(const char* name, Json args) {
    trace_.Write("event", Json{{"event", name}, {"args", std::move(args)}});
}

void ObjectTrace::BoxCollect(game::PlayerSide side) {
    Event("Box.onBoxCollect", {engine::EnumName(side)});
}
// The target may be null; its path is then written as null.
void ObjectTrace::Collide(bool state, game::AimTarget* target) {
    Event("AimTarget.onCollide", {state, PathOf(target ? target->Owner() : nullptr)});
}
void ObjectTrace::CrossZone(bool switched, engine::SceneObject* box) {
    Event("CrossZone.onCrossZone", {switched, PathOf(box)});
}
void ObjectTrace::FallDown(engine::SceneObject* box) {
    Event("HoleZone.onFallDown", {PathOf(box)});
}
void ObjectTrace::StopZoneEnter(float delay, engine::SceneObject* box) {
    Event("StopZone.onStopZoneEnter", {delay, PathOf(box)});
}
void ObjectTrace::Fail(engine::SceneObject* box) {
    Event("SwichableWall.onFail", {PathOf(box)});
}
void ObjectTrace::WallEnter(engine::SceneObject* box) {
    Event("WallZone.onWallEnter", {PathOf(box)});
}
void ObjectTrace::Break(game::WallZone* wall) {
    Event("WallZone.onBreak", {PathOf(wall ? wall->Owner() : nullptr)});
}
void ObjectTrace::SlowDown(engine::SceneObject* entering, engine::SceneObject* zone) {
    Event("SameSpeedZone.onSlowDown", {PathOf(entering), PathOf(zone)});
}
// An explicit empty array, because empty braces would make a JSON null instead of a list.
void ObjectTrace::FinishStart() {
    Event("FinishZone.onFinishStart", Json::array());
}
void ObjectTrace::FinishEnd(int first, int second) {
    Event("FinishZone.onFinishEnd", {first, second});
}
void ObjectTrace::Collected(engine::SceneObject* box) {
    Event("ParticleCollider.CollisionEnter", {PathOf(box)});
}
void ObjectTrace::Thrown() {
    Event("onThrow", Json::array());
}
void ObjectTrace::UseResource(game::GameResouces resource, int count) {
    Event("ResourceButton.onUseResource", {engine::EnumName(resource), count});
}
void ObjectTrace::OutOfResource(game::GameResouces resource) {
    Event("ResourceButton.onOutOfResource", {engine::EnumName(resource)});
}

// The order of the passes matters. New objects are first collected from all scenes, then written,
// then the vanished ones are written and forgotten, then triggers. Positions come last, because
// the method returns early on frames that write none.
void ObjectTrace::AfterFrame() {
    const uint64_t frame = engine_.Time().frameCount;
    // alive and sceneKeys hold what is loaded now. Both must be complete before the pass over
    // destroyed objects reads them.
    std::set<uint64_t> alive, sceneKeys;
    std::map<uint64_t, Known> made;
    std::set<uint64_t> freshScenes;
    for (const auto& scene : engine_.Scenes().LoadedScenes()) {
        if (scene->Objects().empty()) continue;
        // A scene is known by its first object as first seen: a reload of the
        // same level is another scene.
        const uint64_t first = scene->Objects().front()->Serial();
        // The key outlives the object it was taken from. A scene first seen with objects 10, 11
        // and 12 has the key 10; once 10 is destroyed, 11 comes first, and its record still names
        // scene 10.
        const auto known = objects_.find(first);
        const uint64_t key = known == objects_.end() ? first : known->second.scene;
        if (known == objects_.end()) freshScenes.insert(key);
        sceneKeys.insert(key);
        for (const auto& owned : scene->Objects()) {
            const engine::SceneObject& object = *owned;
            const uint64_t id = object.Serial();
            alive.insert(id);
            // A known object keeps the path and parent it had when first seen; later changes to
            // either are not picked up.
            if (objects_.count(id)) continue;
            const engine::SceneObject* parent = object.Parent();
            made[id] = {object.Path(), parent ? parent->Serial() : 0, key, object.Id()};
        }
    }
    // The map is sorted by serial, which gives the order of the lines. Only the top of a new tree
    // is written: if 50 and its child 51 are both new, 51 is skipped because its parent is in made
    // too.
    for (const auto& [id, known] : made) {
        // A scene loaded this frame brings all its objects: its scene line says so.
        if (!freshScenes.count(known.scene) && !made.count(known.parent)) {
            // The object is looked up again by its id; if that gives null, the line carries the
            // path alone.
            const auto* object =
                static_cast<const engine::SceneObject*>(engine::Object::Resolve(known.id));
            Json line{{"path", known.path}};
            if (object) {
                if (std::find(templates_.begin(), templates_.end(), object->Name()) !=
                    templates_.end())
                    line["template"] = object->Name();
                line["position"] = Where(object->Position());
            }
            trace_.Write("objectMade", std::move(line));
        }
        // Done for every new object, written or not; otherwise the objects of a fresh scene would
        // count as new again in the next frame.
        objects_[id] = known;
    }
    // Erasing hands back the next iterator, so the loop steps forward by itself only for objects
    // that stay.
    for (auto it = objects_.begin(); it != objects_.end();) {
        const Known& known = it->second;
        if (alive.count(it->first)) {
            ++it;
            continue;
        }
        // The root of a tree that went, not each child, nor an unloaded scene's objects.
        if (sceneKeys.count(known.scene) && (known.parent == 0 || alive.count(known.parent)))
            trace_.Write("objectDestroyed", Json{{"path", known.path}});
        it = objects_.erase(it);
    }
    for (engine::Animator* animator : engine_.FindObjectsOfType<engine::Animator>()) {
        // A reference into the map, starting at 0 for an animator not met before, so its whole
        // list of triggers is written the first time. Storing the size below makes the next frame
        // begin after the last one written.
        size_t& seen = triggersSeen_[animator->Id().Packed()];
        const auto& received = animator->ReceivedTriggers();
        for (size_t i = seen; i < received.size(); ++i)
            trace_.Write("animatorTrigger",
                         Json{{"path", animator->Owner()->Path()}, {"trigger", received[i]}});
        seen = received.size();
    }
    // Counted from the level's start, so that a level writes the same lines whenever it is played.
    const bool started = game::GameManager::IsLevelStarted();
    // Taken only on the change from not started to started, so the count does not restart while
    // the level runs. Until a first start it runs from frame 0.
    if (started && !wasStarted_) startedFrame_ = frame;
    wasStarted_ = started;
    if ((frame - startedFrame_) % kPositionEvery != 0) return;
    Json positions = Json::object();
    // Should several players be found, the last one overwrites the others under the same key.
    for (const game::Player* player : engine_.FindObjectsOfType<game::Player>())
        positions["player"] = Where(player->Owner()->Position());
    for (const game::SecondPlayer* rival : engine_.FindObjectsOfType<game::SecondPlayer>())
        positions["rival"] = Where(rival->Owner()->Position());
    Json stack = Json::array();
    // Entries that no longer lead to an item are skipped, so an index in the written list need not
    // match the index in sharedStack.
    for (const auto& item : game::StackManager::sharedStack)
        if (const game::StackItem* stacked = item.Get())
            stack.push_back(Where(stacked->Owner()->Position()));
    // An empty stack leaves its key out, and a frame with no runners and no stack writes no line.
    if (!stack.empty()) positions["stack"] = std::move(stack);
    if (!positions.empty()) trace_.Write("positions", std::move(positions));
}

}  // namespace app
