#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputActionSet.h"

namespace game {

// Receives every notification of both actions of the map "Player".
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    virtual void OnMove(const engine::InputAction::CallbackContext& context) = 0;
    virtual void OnTouch(const engine::InputAction::CallbackContext& context) = 0;
};

// The action set "Joystick Controls" with its map and actions by name, built
// from the description it carries (the same as content/input/JoystickControls.json).
class JoystickControls {
public:
    class PlayerActions {
    public:
        explicit PlayerActions(JoystickControls& wrapper) : m_Wrapper(&wrapper) {}

        engine::InputAction& Move() const { return *m_Wrapper->m_Player_Move; }
        engine::InputAction& Touch() const { return *m_Wrapper->m_Player_Touch; }
        engine::InputActionMap& Get() const { return *m_Wrapper->m_Player; }
        operator engine::InputActionMap&() const { return Get(); }
        void Enable() const { Get().Enable(); }
        void Disable() const { Get().Disable(); }
        bool enabled() const { return Get().Enabled(); }
        // At most one listener: a new one (or none) detaches the previous one.
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        JoystickControls* m_Wrapper;
    };

    JoystickControls();
    ~JoystickControls() { Dispose(); }
    JoystickControls(const JoystickControls&) = delete;
    JoystickControls& operator=(const JoystickControls&) = delete;

    // The embedded description, as JSON text.
    static const char* Description();

    // Destroys the set; the wrapper is of no further use.
    void Dispose() { asset.reset(); }

    std::optional<engine::InputBindingDescription> bindingMask() const {
        return asset->bindingMask;
    }
    void bindingMask(std::optional<engine::InputBindingDescription> mask) {
        asset->bindingMask = std::move(mask);
    }
    std::optional<std::vector<std::string>> devices() const { return asset->devices; }
    void devices(std::optional<std::vector<std::string>> kinds) {
        asset->devices = std::move(kinds);
    }
    const std::vector<std::string>& controlSchemes() const { return asset->ControlSchemes(); }
    const std::vector<engine::InputBindingDescription>& bindings() const {
        return asset->Bindings();
    }

    bool Contains(const engine::InputAction* action) const { return asset->Contains(action); }
    auto begin() const { return asset->begin(); }
    auto end() const { return asset->end(); }
    void Enable() { asset->Enable(); }
    void Disable() { asset->Disable(); }
    engine::InputAction* FindAction(std::string_view actionNameOrId) const {
        return asset->FindAction(actionNameOrId);
    }
    int FindBinding(const engine::InputBindingDescription& mask,
                    engine::InputAction*& action) const {
        return asset->FindBinding(mask, action);
    }

    PlayerActions Player() { return PlayerActions(*this); }

    std::unique_ptr<engine::InputActionSet> asset;

private:
    engine::InputActionMap* m_Player = nullptr;
    engine::InputAction* m_Player_Move = nullptr;
    engine::InputAction* m_Player_Touch = nullptr;
    IPlayerActions* m_PlayerActionsCallbackInterface = nullptr;
};

}  // namespace game
