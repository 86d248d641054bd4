/*
 * Turns a new touch into a thrown toy. Update picks the touch, MoveAim converts it into a vector
 * from the launch point to an aim point, and Shoot launches the current toy along it, then has
 * RandomToy choose the next and dress the display to match. Start makes the first choice, so the
 * first throw already has a toy. Touch tracking is on only while the component is enabled.
 */
#include "game/shooting/ShootControl.h"

#include <limits>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/GameManager.h"

namespace game {

using engine::Vector3;

PD_COMPONENT(ShootControl,
             "Throws a toy at whatever each new touch aims at while the level runs.") {
    fields.Add("cam", &ShootControl::cam);
    fields.Add("ballAnimator", &ShootControl::ballAnimator);
    fields.Add("aimTransform", &ShootControl::aimTransform);
    fields.Add("layerMask", &ShootControl::layerMask);
    fields.Add("playerToy", &ShootControl::playerToy);
    fields.Add("toys", &ShootControl::toys);
}

namespace {
// Depths in front of the camera of the aim point without a target, and of
// the point the aiming ray passes through.
constexpr float kNearDepth = 20.0f;
constexpr float kFarDepth = 50.0f;
constexpr float kThrowScale = 1.5f;
}  // namespace

void ShootControl::OnEnable() {
    engine::Input::Current().EnableTouchTracking();
}

void ShootControl::OnDisable() {
    engine::Input::Current().DisableTouchTracking();
}

void ShootControl::Start() {
    // Read before RandomToy overwrites the display's scale. Multiplying the current scale instead
    // would compound: two toys of scale 0.5 in a row would leave the display at a quarter of its
    // authored size.
    if (const engine::SceneObject* display = playerToy.Get()) heldScale_ = display->LocalScale();
    RandomToy();
}

void ShootControl::Update() {
    if (!GameManager::IsLevelStarted()) return;
    const std::vector<engine::Touch>& touches = engine::Input::Current().ActiveTouches();
    // Only the first active touch counts, and only in the phase Began, so dragging a finger throws
    // nothing more, and neither does a second finger put down while the first is held.
    if (touches.empty() || touches.front().phase != engine::TouchPhase::Began ||
        touches.front().overUI)
        return;
    MoveAim(touches.front());
}

void ShootControl::MoveAim(const engine::Touch& touch) {
    const engine::Camera* camera = cam.Get();
    const engine::SceneObject* launch = aimTransform.Get();
    if (!camera || !launch) return;
    const uint32_t targets = engine::Engine::Current().GetContent().LayerMask({"Target"});
    const Vector3 nearPoint =
        camera->ScreenToWorldPoint({touch.position.x, touch.position.y, kNearDepth});
    const Vector3 farPoint =
        camera->ScreenToWorldPoint({touch.position.x, touch.position.y, kFarDepth});
    const Vector3 eye = camera->Owner()->Position();
    Vector3 aimPoint = nearPoint;
    engine::RaycastHit hit;
    // The ray has no length limit; the far point only gives its direction. The mask limits hits to
    // the layer "Target", so objects on other layers do not block the aim.
    if (engine::Physics::Raycast(eye, farPoint - eye, hit, std::numeric_limits<float>::infinity(),
                                 targets) &&
        hit.object) {
        // The aim is the object's own position, not the point where the ray met it, so a touch on
        // a target's edge throws the same way as one on its middle.
        aimPoint = hit.object->Position();
    } else if (farPoint.y < 0.0f || nearPoint.y < 0.0f) {
        aimPoint.y = 1.0f;  // below the ground: throw at a height the toy can fly at
    }
    // The vector is not normalized, so a farther aim point gives a stronger throw. From a launch
    // point (0, 1, 0) to an aim point (0, 3, 20) it is (0, 2, 20), which Shoot scales by 1.5 to an
    // impulse of (0, 3, 30).
    force = aimPoint - launch->Position();
    Shoot(force);
}

void ShootControl::Shoot(Vector3 throwVector) {
    if (engine::Animator* animator = ballAnimator.Get()) animator->SetTrigger("Shoot");
    // The callback holds its own copy of the animator handle and checks it when it runs, because
    // the animator may be gone by then.
    GameManager::Invoke(
        this,
        [animator = ballAnimator] {
            if (animator) animator->SetTrigger("Prepare");
        },
        0.01f);
    if (currentToy && aimTransform) {
        engine::SceneObject* toy = engine::Instantiate(*currentToy, aimTransform->Position(),
                                                       engine::Quaternion::Identity());
        if (auto* body = toy ? toy->GetComponent<engine::RigidBody>() : nullptr) {
            body->AddImpulse(throwVector * kThrowScale);
            body->AddTorqueImpulse(Vector3::Up());
            body->SetUseGravity(true);
        }
    }
    // Must follow the launch: choosing earlier would throw a toy other than the one on display.
    RandomToy();
    if (onThrow.HasSubscribers()) onThrow.Raise();
}

void ShootControl::RandomToy() {
    if (toys.empty()) return;
    currentToy = toys[size_t(engine::Random::Global().Range(0, int(toys.size())))];
    if (!currentToy || !playerToy) return;
    if (auto* display = playerToy->GetComponent<engine::MeshFilter>())
        display->sharedMesh = engine::MeshFilter::SharedMeshOf(*currentToy);
    // The toy in the hand is the one that flies next, in its own colour and
    // at its own size on the hand's scale: a mesh made big and scaled down in
    // its template (the ball) is not shown big.
    const engine::SceneObject* model = engine::Engine::Current().TemplatePrototype(*currentToy);
    // Without a prototype the display has the new mesh but keeps its previous scale and material.
    if (!model) return;
    playerToy->SetLocalScale(engine::Scale(heldScale_, model->LocalScale()));
    const auto* modelLook = model->GetComponent<engine::MeshRenderer>();
    if (auto* look = playerToy->GetComponent<engine::MeshRenderer>(); look && modelLook)
        look->sharedMaterial = modelLook->sharedMaterial;
}

}  // namespace game
