/*
 * Builds the input action set from JSON text compiled into the program, looks up its map and two
 * actions once, and routes the notifications of both actions to a single listener. The listener is
 * stored in the wrapper and not in the accessor object, so every PlayerActions made from one
 * wrapper sees the same one. The looked-up pointers lead into the set and must not be used after
 * Dispose.
 */
#include "game/shooting/JoystickControls.h"

#include <nlohmann/json.hpp>

#include "engine/core/Assert.h"
#include "engine/platform/Json.h"

namespace game {

using engine::InputAction;

const char* JoystickControls::Description() {
    return R"({
  "name": "Joystick Controls",
  "controlSchemes": [],
  "maps": [
    {
      "name": "Player",
      "actions": [
        {
          "name": "Move",
          "kind": "value",
          "valueType": "vector2",
          "initialStateCheck": true,
          "bindings": [{"path": "<Gamepad>/leftStick"}]
        },
        {
          "name": "Touch",
          "kind": "passThrough",
          "valueType": "vector2",
          "initialStateCheck": false,
          "bindings": [{"path": "<Touchscreen>/position"}]
        }
      ]
    }
  ]
})";
}

// The description is the game's own constant: a fault in it is a programming error.
JoystickControls::JoystickControls() {
    const engine::Result<nlohmann::json> document = engine::ParseJson(Description());
    PD_ASSERT(document.Ok());
    const auto description = engine::InputActionSetDescription::Parse(*document);
    PD_ASSERT(description.Ok());
    asset = std::make_unique<engine::InputActionSet>(**description);
    m_Player = asset->FindMap("Player");
    m_Player_Move = asset->FindAction("Player/Move");
    m_Player_Touch = asset->FindAction("Player/Touch");
    // The accessors dereference these three pointers unchecked, so a name that no longer matches
    // the description has to stop here.
    PD_ASSERT(m_Player && m_Player_Move && m_Player_Touch);
}

void JoystickControls::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    InputAction& move = Move();
    InputAction& touch = Touch();
    const auto moveNotifications = {&move.started, &move.performed, &move.cancelled};
    const auto touchNotifications = {&touch.started, &touch.performed, &touch.cancelled};
    // Detaching comes first, so passing the current listener again leaves it subscribed once to
    // each notification, not twice.
    if (IPlayerActions* previous = m_Wrapper->m_PlayerActionsCallbackInterface) {
        for (InputAction::Notification* notification : moveNotifications)
            notification->Unsubscribe<&IPlayerActions::OnMove>(previous);
        for (InputAction::Notification* notification : touchNotifications)
            notification->Unsubscribe<&IPlayerActions::OnTouch>(previous);
    }
    // Stored even when null, so that the next call does not try to detach a listener that is
    // already gone.
    m_Wrapper->m_PlayerActionsCallbackInterface = instance;
    if (!instance) return;
    for (InputAction::Notification* notification : moveNotifications)
        notification->Subscribe<&IPlayerActions::OnMove>(instance);
    for (InputAction::Notification* notification : touchNotifications)
        notification->Subscribe<&IPlayerActions::OnTouch>(instance);
}

}  // namespace game
