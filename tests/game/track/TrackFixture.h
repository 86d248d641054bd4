/*
 * Shared base for the track tests: it builds targets, boxes and thrown toys in code and offers
 * recorders for the events they raise. A test subscribes a recorder to a static event, calls the
 * element or runs frames, and compares the recorded list with what it expects, which checks order
 * and number as well as content.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/track/AimTarget.h"
#include "game/track/SimpleTrigger.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {

// Track elements put together in code, with the events they raise written down.
class TrackFixture : public RaceFixture {
protected:
    AimTarget* MakeTarget(const std::string& name = "Target") {
        engine::SceneObject* object = Make(name);
        object->AddComponent<engine::MeshRenderer>();
        AimTarget* target = object->AddComponent<AimTarget>();
        target->defaultMaterial = {&offLook, offLook.name};
        target->activeMaterial = {&onLook, onLook.name};
        return target;
    }
    // A box with a body and a trigger, tagged as the content tags it.
    Box* MakeTrackBox(PlayerSide side, const std::string& tag = "Player") {
        Box* box = MakeBox("Box", side);
        box->Owner()->SetTag(tag);
        auto* body = box->Owner()->AddComponent<engine::RigidBody>();
        // Kinematic and without gravity, the box stays where it is put until the element under
        // test changes that.
        body->isKinematic = true;
        body->useGravity = false;
        box->Owner()->AddComponent<engine::BoxCollider>()->isTrigger = true;
        return box;
    }
    static engine::Collider& ColliderOf(engine::Behaviour* behaviour) {
        // The object must have a collider, since the pointer is dereferenced unchecked.
        return *behaviour->Owner()->GetComponent<engine::Collider>();
    }
    engine::SceneObject* MakeThrown(const std::string& tag = "Ball") {
        engine::SceneObject* thrown = Make("Thrown");
        thrown->SetTag(tag);
        return thrown;
    }
    // Fills in the object and its tag and leaves the rest at its defaults, which is enough for a
    // target that is told of a hit directly.
    static engine::Collision HitBy(engine::SceneObject* other) {
        engine::Collision collision;
        collision.gameObject = other;
        collision.tag = other->Tag();
        return collision;
    }

public:
    // The recorders are public because test bodies are derived classes, and C++ does not let those
    // take the address of a protected member through the base class's name.
    void RecordSignal(bool state, AimTarget*) { signals.push_back(state); }
    void RecordObject(engine::SceneObject* object) { reported.push_back(object); }
    void RecordCross(bool switched, engine::SceneObject* object) {
        crossReports.push_back({switched, object});
    }

protected:
    struct CrossReport {
        bool switched;
        engine::SceneObject* object;
        bool operator==(const CrossReport&) const = default;
    };
    std::vector<bool> signals;
    std::vector<engine::SceneObject*> reported;
    std::vector<CrossReport> crossReports;

    // MakeTarget hands out the addresses of these two materials, so a test can recognise a look by
    // pointer.
    engine::Material offLook{"Off", {}};
    engine::Material onLook{"On", {}};
};

}  // namespace game::testing
