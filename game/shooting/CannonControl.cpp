/*
 * Fires balls along a previewed arc for as long as a press is held. Update turns presses and
 * releases into isShooting, takes the force from the aim marker, lets UpdateTrajectory compute and
 * draw the arc, and then has CannonShootControl turn the cannon and start or stop the firing
 * routine. That routine, OnShoot, calls Shoot once per fireInterval. The arc's points live in
 * trajectoryPointsArray, which the balls share, so moving the aim during a hold also moves the
 * waypoints of balls already in flight.
 */
#include "game/shooting/CannonControl.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/shooting/Ball.h"

namespace game {

using engine::Log;
using engine::Vector3;

PD_COMPONENT(CannonControl, "A cannon that previews its arc and fires balls while held.") {
    fields.Add("text", &CannonControl::text);
    fields.Add("maxX", &CannonControl::maxX);
    fields.Add("maxY", &CannonControl::maxY);
    fields.Add("playerInput", &CannonControl::playerInput);
    fields.Add("_lineRenderer", &CannonControl::_lineRenderer);
    fields.Add("aim", &CannonControl::aim);
    fields.Add("ball", &CannonControl::ball);
    fields.Add("cursor", &CannonControl::cursor);
    fields.Add("forceMultipliyer", &CannonControl::forceMultipliyer);
    fields.Add("fireInterval", &CannonControl::fireInterval);
}

namespace {

// A vector as the log shows it, formatted in place: the cannon logs every press.
struct VectorText {
    char chars[96];
    // The view points into chars, so it must not outlive the VectorText; the temporaries passed to
    // Log::Write last until that call ends. Text too long for the buffer is cut by snprintf and
    // still terminated.
    std::string_view View() const { return chars; }
};

VectorText Format(Vector3 v) {
    VectorText text;
    std::snprintf(text.chars, sizeof text.chars, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

VectorText Format(engine::Vector2 v) {
    VectorText text;
    std::snprintf(text.chars, sizeof text.chars, "(%.2f, %.2f)", v.x, v.y);
    return text;
}

// Missing actions leave the cannon without them (it neither turns nor
// crashes); the lookup's own message says which name and set.
engine::InputAction* FindOrReport(engine::InputActionSet* set, const char* name) {
    // Silent here because Start has already logged the missing set.
    if (!set) return nullptr;
    const engine::Result<engine::InputAction*> found = set->LookUpAction(name);
    if (!found) Log::Error("CannonControl: " + found.Error());
    return found.ValueOr(nullptr);
}

}  // namespace

void CannonControl::Start() {
    cam = engine::Handle<engine::Camera>(engine::Camera::Main());
    playerInput = engine::Handle<engine::PlayerInput>(Owner()->GetComponent<engine::PlayerInput>());
    engine::InputActionSet* set = playerInput ? playerInput->ActionSet() : nullptr;
    if (!set) Log::Error("CannonControl: no PlayerInput with an action set on " + Owner()->Path());
    playerMove = FindOrReport(set, "Move");
    playerTouch = FindOrReport(set, "Touch");
    // UpdateTrajectory writes entry 0 unconditionally and the rest by index without resizing, so
    // trajectorySegments must be at least 1 and must not grow after this.
    trajectoryPointsArray = std::make_shared<std::vector<Vector3>>(size_t(trajectorySegments));
    trajectoryPoints = *trajectoryPointsArray;
    // The preview line's room for every point, made now rather than at the first aim.
    if (engine::LineDrawer* line = _lineRenderer.Get()) {
        const int shown = line->PositionCount();
        line->SetPositionCount(trajectorySegments);
        line->SetPositionCount(shown);
    }
    // Every layer except Ball, so that balls in flight do not cut the preview short.
    layerMask = ~engine::Engine::Current().GetContent().LayerMask({"Ball"});
    // Written as a negated >= so that NaN, for which every comparison is false, is replaced too.
    if (!(fireInterval >= kShortestFireInterval)) {
        char why[96];
        std::snprintf(why, sizeof why, ": fireInterval %.2f s is below %.2f s; firing every %.2f s",
                      double(fireInterval), double(kShortestFireInterval),
                      double(kDefaultFireInterval));
        Log::Error("CannonControl on " + Owner()->Path() + why);
        fireInterval = kDefaultFireInterval;
    }
}

void CannonControl::Update() {
    if (engine::SceneObject* hidden = cursor.Get()) hidden->SetActive(false);
    const engine::Input& input = engine::Input::Current();
    // Stationary stands in for no touch, as it matches none of the phases tested below.
    const engine::TouchPhase firstTouch =
        input.TouchCount() > 0 ? input.GetTouch(0).phase : engine::TouchPhase::Stationary;
    // A press on a button (or the one that started the race) is not the cannon's.
    if ((input.PrimaryButtonDown() && !input.PointerOverUI()) ||
        (firstTouch == engine::TouchPhase::Began && !input.GetTouch(0).overUI)) {
        isShooting = true;
        if (engine::Camera* camera = cam.Get()) {
            const engine::Vector2 pointer = input.PointerPosition();
            Log::Write(Format(camera->ScreenToWorldPoint({pointer.x,
                                                          float(camera->PixelHeight()) - pointer.y,
                                                          camera->nearClipPlane}))
                           .View());
        }
    }
    // Tested after the press, so a press and release within one frame fire nothing. Unlike the
    // press, a release counts over the UI too; otherwise letting go on a button would leave the
    // cannon firing.
    if (input.PrimaryButtonUp() ||
        (input.TouchCount() > 0 &&
         (firstTouch == engine::TouchPhase::Ended || firstTouch == engine::TouchPhase::Cancelled)))
        isShooting = false;
    if (isShooting) {
        if (engine::SceneObject* marker = aim.Get())
            forceVector = marker->Position() - Owner()->Position();
        UpdateTrajectory(forceVector * forceMultipliyer, 1.0f, Owner()->Position());
    } else if (engine::LineDrawer* line = _lineRenderer.Get()) {
        line->SetPositionCount(0);
    }
    // Comes after the trajectory update so that the first ball of a hold gets this frame's points.
    CannonShootControl();
}

// A routine dropped with the object must not keep the cannon from firing
// when it comes back.
void CannonControl::OnDisable() {
    shootRoutine = 0;
}

void CannonControl::Touch(const engine::InputAction::CallbackContext& context) {
    Log::Write(Format(context.ReadValue()).View());
}

void CannonControl::CannonRotateControl() {
    if (!playerMove || !playerInput) return;  // the actions go with their PlayerInput
    const engine::Vector2 v = playerMove->ReadValue();
    // The angles are set, not added: an input of (1, 0.5) with maxX 30 and maxY 20 gives (-10, 30,
    // 0), and no input brings the cannon back to zero.
    Owner()->SetLocalEulerAngles({-v.y * maxY, v.x * maxX, 0.0f});
}

void CannonControl::CannonShootControl() {
    CannonRotateControl();
    if (isShooting && shootRoutine == 0) {
        // A new number per hold retires the old routine. If routine 1 is still waiting when a
        // second press starts routine 2, it wakes, finds 2 in shootRoutine and ends, instead of
        // firing alongside it.
        shootRoutine = ++routinesStarted_;
        StartRoutine(OnShoot(shootRoutine));
    } else if (!isShooting && shootRoutine != 0) {
        shootRoutine = 0;
    }
}

engine::Routine CannonControl::OnShoot(uint64_t routine) {
    while (shootRoutine == routine) {
        Shoot(forceVector);
        co_await engine::WaitSeconds{fireInterval};
    }
}

void CannonControl::Shoot(Vector3 force) {
    if (!ball) return;
    engine::SceneObject* copy =
        engine::Instantiate(*ball, Owner()->Position(), engine::Quaternion::Identity());
    if (!copy) return;
    // A sibling of the cannon, not a child, so the cannon's turning does not carry the ball along.
    copy->SetParent(Owner()->Parent());
    if (Ball* flight = copy->GetComponent<Ball>()) {
        flight->positions = trajectoryPointsArray;
        flight->Shoot(force);
    }
    if (onThrow.HasSubscribers()) onThrow.Raise();
    // Holds a handle, not a raw pointer, because the ball may be gone before the half second is
    // over.
    GameManager::Invoke(
        this, [shot = engine::Handle<engine::SceneObject>(copy)] { engine::Destroy(shot.Get()); },
        0.5f);
}

void CannonControl::UpdateTrajectory(Vector3 forceVector, float mass, Vector3 startingPoint) {
    if (engine::SceneObject* hidden = cursor.Get()) hidden->SetActive(false);
    std::vector<Vector3>& points = *trajectoryPointsArray;
    const float dt = engine::Engine::Current().Time().fixedDeltaTime;
    float g = engine::Physics::Gravity().y;
    points[0] = startingPoint;
    int drawn = 1;
    if (trajectorySegments >= 2) {
        const Vector3 v = forceVector / mass * dt;
        // For an upward force and downward gravity tau is negative, and subtracting d below turns
        // that into forward flight. With v.y 4.905, gravity -9.81 and 10 segments, tau is -0.1; at
        // i = 5, t is -0.5 and d.y about -1.23, so the point lies 1.23 above the start, the top of
        // the arc. Gravity's y must not be 0, since tau divides by it.
        const float tau = (2.0f * v.y / g) / float(trajectorySegments);
        for (int i = 1; i < trajectorySegments; ++i) {
            const float t = tau * float(i);
            g = engine::Physics::Gravity().y;
            const Vector3 d{v.x * t, v.y * t + t * (t * (-0.5f * g)), v.z * t};
            const float length = d.Magnitude();
            engine::RaycastHit hit;
            // The ray runs straight from the start to this point, not from the previous point. A
            // zero length, as with a level force, has no direction to cast in and is skipped.
            const bool blocked = length > 0.0f && engine::Physics::Raycast(startingPoint, -d, hit,
                                                                           length, layerMask);
            points[size_t(i)] = startingPoint - d;
            // The index serves as the count, so the line ends one point before the last one
            // computed: blocked at i = 4, it gets a count of 4, entries 0 to 3.
            drawn = i;
            if (blocked) break;
        }
    }
    if (engine::LineDrawer* line = _lineRenderer.Get()) {
        line->SetPositionCount(drawn);
        line->SetPositions(points);
    }
}

}  // namespace game
