/*
 * Computes one camera pose that holds the pads of the finish slots in view, and glides the camera
 * there. The finish-start event has FramePose work out the pose once; Update then eases towards
 * the stored pose each frame until the level goes idle. The CameraFollow on the same object is
 * disabled meanwhile, so that the two do not both steer the camera.
 */
#include "game/camera/FinishSlotsView.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Maths.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/CameraFollow.h"
#include "game/core/GameManager.h"
#include "game/finish/FinishPlace.h"
#include "game/finish/FinishZone.h"

namespace game {

PD_COMPONENT(FinishSlotsView, "At the finish the camera frames the finish slots.") {
    fields.Add("pitch", &FinishSlotsView::pitch);
    fields.Add("margin", &FinishSlotsView::margin);
    fields.Add("headroom", &FinishSlotsView::headroom);
    fields.Add("glideSpeed", &FinishSlotsView::glideSpeed);
}

void FinishSlotsView::Start() {
    // Each slot adds eight corners, so 64 entries hold eight slots before the vector has to grow.
    corners_.reserve(64);
    GameManager::onLevelStateChanged.Subscribe<&FinishSlotsView::LevelStateChanged>(this);
    FinishZone::onFinishStart.Subscribe<&FinishSlotsView::FinishStart>(this);
}

void FinishSlotsView::OnDestroy() {
    GameManager::onLevelStateChanged.Unsubscribe<&FinishSlotsView::LevelStateChanged>(this);
    FinishZone::onFinishStart.Unsubscribe<&FinishSlotsView::FinishStart>(this);
}

void FinishSlotsView::FinishStart() {
    // Without slots or a camera nothing changes and the follow camera keeps running; a repeated
    // event while framing keeps the first pose.
    if (framing_ || !FramePose(position_, rotation_)) return;
    framing_ = true;
    if (auto* follow = Owner()->GetComponent<CameraFollow>()) follow->SetEnabled(false);
}

void FinishSlotsView::LevelStateChanged(LevelState state) {
    // The check of framing_ means the follow camera is enabled again only after this component has
    // taken over.
    if (state != LevelState::LevelIdle || !framing_) return;
    framing_ = false;
    if (auto* follow = Owner()->GetComponent<CameraFollow>()) follow->SetEnabled(true);
}

bool FinishSlotsView::FramePose(engine::Vector3& position, engine::Quaternion& rotation) const {
    // The corners of every slot's pad, widened by the margin and raised by the headroom.
    std::vector<engine::Vector3>& corners = corners_;
    corners.clear();
    engine::Engine::Current().ForEachObjectOfType<FinishPlace>([&](FinishPlace* slot) {
        const auto* pad = slot->Owner()->GetComponentInChildren<engine::MeshRenderer>();
        const engine::SceneObject& object = pad ? *pad->Owner() : *slot->Owner();
        const engine::Vector3 centre = object.Position();
        // Half the world scale serves as the half size, which fits a mesh one unit across;
        // rotation is not considered.
        const engine::Vector3 half = object.LossyScale() * 0.5f;
        for (float sx : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                for (float y : {0.0f, headroom})
                    corners.push_back(centre + engine::Vector3{sx * (half.x + margin), y,
                                                               sz * (half.z + margin)});
    });
    const engine::Camera* camera = Owner()->GetComponent<engine::Camera>();
    if (corners.empty() || !camera) return false;

    engine::Vector3 centre;
    for (const engine::Vector3& corner : corners) centre += corner;
    centre = centre / float(corners.size());
    rotation = engine::Quaternion::Euler(pitch, 0, 0);
    const engine::Vector3 forward = rotation * engine::Vector3::Forward();
    const engine::Vector3 right = rotation * engine::Vector3::Right();
    const engine::Vector3 up = rotation * engine::Vector3::Up();
    constexpr float kDegreesToRadians = 3.14159265f / 180.0f;
    // The field of view is taken as the full vertical angle: 60 degrees gives tan 30, about 0.577,
    // and an aspect of 0.5 halves that for the sides.
    const float tanUp = engine::Tan(camera->ViewFieldOfView() * 0.5f * kDegreesToRadians);
    const float tanSide = tanUp * camera->Aspect();
    // Back off along the view until every corner is inside the view's frustum.
    float distance = 0;
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 d = corner - centre;
        const float depth = engine::Dot(d, forward);
        // Seen from `distance` behind the centre, a corner lies at distance + depth and is in view
        // while its offset is at most that times the tangent. An offset of 3 with tangent 0.5 and
        // depth 1 therefore needs 3 / 0.5 - 1 = 5.
        distance = std::max({distance, std::abs(engine::Dot(d, right)) / tanSide - depth,
                             std::abs(engine::Dot(d, up)) / tanUp - depth});
    }
    position = centre - forward * distance;
    return true;
}

void FinishSlotsView::Update() {
    if (!framing_) return;
    // The cap at 1 makes a long frame land on the pose instead of overshooting: at speed 2.5, a
    // frame of 0.5 s would give 1.25.
    const float step = std::min(1.0f, engine::Engine::Current().Time().deltaTime * glideSpeed);
    engine::SceneObject& camera = *Owner();
    camera.SetPosition(engine::Lerp(camera.Position(), position_, step));
    camera.SetRotation(engine::Slerp(camera.Rotation(), rotation_, step));
}

}  // namespace game
