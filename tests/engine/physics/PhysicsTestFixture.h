/*
 * Builds small physics scenes from shape descriptions and records the contacts their objects
 * receive. Make turns a TestShape into an active object with a collider, a RigidBody unless the
 * shape is static, and a ContactLog. Steps then runs engine frames, and Log and Body fetch the
 * components back so a test can read contacts or drive the body.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {

inline constexpr float kStep = 0.02f;

// Notes every contact its object receives as "trigger Name" or "collision Name".
class ContactLog : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override {
        entries.push_back("trigger " + other.Owner()->Name());
        // Runs after the entry is stored, so the callback already finds this contact at the end of
        // entries.
        if (onContact) onContact(*this);
    }
    void OnCollisionEnter(const Collision& collision) override {
        entries.push_back("collision " + collision.gameObject->Name());
        lastCollision = collision;
        if (onContact) onContact(*this);
    }

    std::vector<std::string> entries;
    Collision lastCollision;
    std::function<void(ContactLog&)> onContact;
};

enum class Motion { Static, Kinematic, Dynamic };

struct TestShape {
    std::string name;
    Vector3 position;
    Vector3 size = Vector3::One();  // a box of this size; a sphere when `sphere`, radius size.x / 2
    bool sphere = false;
    bool trigger = false;
    Motion motion = Motion::Static;
    bool gravity = true;
    float mass = 1.0f;
    int layer = 0;
    LayerMask collisionMask;
};

// An engine with an empty scene, stepped one physics step per frame.
class PhysicsFixture : public EngineTestFixture {
protected:
    SceneObject* Make(const TestShape& shape, SceneObject* parent = nullptr) {
        SceneObject* object = engine.CreateObject(shape.name, parent);
        // Kept inactive while it is put together, so that collider size, mask and body settings
        // are final by the time the object is activated at the end.
        object->SetActive(false);
        object->SetLocalPosition(shape.position);
        object->SetLayer(shape.layer);
        Collider* collider = nullptr;
        if (shape.sphere) {
            auto* sphere = object->AddComponent<SphereCollider>();
            // size.x is the diameter: the default size of 1 gives radius 0.5, and y and z are
            // ignored.
            sphere->radius = shape.size.x * 0.5f;
            collider = sphere;
        } else {
            auto* box = object->AddComponent<BoxCollider>();
            box->size = shape.size;
            collider = box;
        }
        collider->isTrigger = shape.trigger;
        collider->collisionMask = shape.collisionMask;
        // A static shape gets no RigidBody, so Body may be called only on kinematic and dynamic
        // ones.
        if (shape.motion != Motion::Static) {
            auto* body = object->AddComponent<RigidBody>();
            body->isKinematic = shape.motion == Motion::Kinematic;
            body->useGravity = shape.gravity;
            body->mass = shape.mass;
        }
        object->AddComponent<ContactLog>();
        object->SetActive(true);
        return object;
    }

    static ContactLog& Log(SceneObject* object) { return *object->GetComponent<ContactLog>(); }
    static RigidBody& Body(SceneObject* object) { return *object->GetComponent<RigidBody>(); }

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kStep);
    }
};

}  // namespace engine::test
