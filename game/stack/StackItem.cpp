#include "game/stack/StackItem.h"

#include "engine/Engine.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "game/stack/StackManager.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

PD_COMPONENT(StackItem, "Follows a runner's box, or an earlier item, once picked up.") {
    fields.Add("isFrontStack", &StackItem::isFrontStack);
    fields.Add("playerNode", &StackItem::playerNode);
    fields.Add("playerTag", &StackItem::playerTag);
    fields.Add("stackedScale", &StackItem::stackedScale);
    fields.Add("stackStartPoint", &StackItem::stackStartPoint);
    fields.Add("stackDis", &StackItem::stackDis);
    fields.Add("followSpeed", &StackItem::followSpeed);
}

void StackItem::Awake() {
    // While the level loads: the last level's items are gone, and this one's pick-ups get room.
    StackManager::ForgetGoneEntries();
    std::vector<engine::Handle<StackItem>>& stack = StackManager::sharedStack;
    if (stack.capacity() - stack.size() < 64) stack.reserve(stack.size() + 256);
}

bool StackItem::AddToStack(engine::Collider& other) {
    if (isStacked) return false;
    engine::SceneObject* toucher = other.Owner();
    if (!toucher || toucher->Tag() != playerTag) return false;
    if (!playerNode) playerNode = toucher;
    isStacked = true;
    Owner()->SetLocalScale(stackedScale);
    // The slot counts the pick-ups since this level scene was loaded, so that a
    // level stacks the same on every try.
    stackIndex = StackManager::PickUpsIn(*Owner()->GetScene()) + 1;
    StackManager::sharedStack.push_back(this);
    return true;
}

void StackItem::Update() {
    if (!isStacked) return;
    // A leader gone with its object leaves the item where it is.
    if (engine::SceneObject* leader = playerNode.Get())
        Follow(*leader, engine::Engine::Current().Time().deltaTime);
}

void StackItem::Follow(engine::SceneObject& leader, float deltaTime) {
    const Vector3 lead = leader.Position();
    const float along = stackDis.z * stackedScale.z;
    const float zLead = isFrontStack ? lead.z + along : lead.z - along;
    pos = {lead.x + stackStartPoint.x,
           stackedScale.y * (stackDis.y * float(stackIndex)) + stackStartPoint.y,
           zLead + stackStartPoint.z};

    const float t = deltaTime * followSpeed;
    const Vector3 slid = engine::Slerp(Owner()->Position(), pos, t);
    const Vector3 placed{slid.x, slid.y, zLead};

    // Only the turn about the vertical axis is kept; brought back to unit
    // length so the interpolation below stays a pure rotation.
    const Quaternion look = Quaternion::LookRotation(lead - placed, Vector3::Up());
    const Quaternion heading = Quaternion{0.0f, look.y, 0.0f, look.w}.Normalized();
    Owner()->SetPositionAndRotation(placed, engine::Slerp(Owner()->Rotation(), heading, t * 2.0f));
}

}  // namespace game
