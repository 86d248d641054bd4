/*
 * Tests an input action set with a Move and a Touch action in one Player map: its bindings, its
 * embedded JSON against the content file, enabling, and the hand-over between listeners. Stick
 * input comes from a virtual gamepad and touches are injected, and a frame is run after them
 * before the results are read. RecordingListener turns each callback into a string, so a single
 * vector comparison checks number, order and values.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "game/shooting/JoystickControls.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace game {
namespace {

using engine::InputAction;
using engine::Vector2;

struct RecordingListener : IPlayerActions {
    std::vector<std::string> heard;
    void OnMove(const InputAction::CallbackContext& context) override { Note("Move", context); }
    void OnTouch(const InputAction::CallbackContext& context) override { Note("Touch", context); }
    // Values are cut to whole numbers, so inputs should be integers to stay distinguishable. The
    // phase is not written down: started and performed for one push give two equal entries.
    void Note(const char* what, const InputAction::CallbackContext& context) {
        const Vector2 v = context.ReadValue();
        heard.push_back(std::string(what) + "(" + std::to_string(int(v.x)) + "," +
                        std::to_string(int(v.y)) + ")");
    }
};

class JoystickControlsTest : public engine::test::EngineTestFixture {
protected:
    JoystickControls controls;
    engine::VirtualGamepad pad;
};

TEST_F(JoystickControlsTest, HasTheTwoActionsWithTheirBindings) {
    JoystickControls::PlayerActions player = controls.Player();
    EXPECT_EQ(player.Get().Name(), "Player");
    EXPECT_EQ(player.Move().Kind(), engine::InputActionKind::Value);
    EXPECT_TRUE(player.Move().InitialStateCheck());
    EXPECT_EQ(player.Touch().Kind(), engine::InputActionKind::PassThrough);
    EXPECT_FALSE(player.Touch().InitialStateCheck());
    ASSERT_EQ(controls.bindings().size(), 2u);
    EXPECT_EQ(controls.bindings()[0].path, "<Gamepad>/leftStick");
    EXPECT_EQ(controls.bindings()[1].path, "<Touchscreen>/position");
    EXPECT_TRUE(controls.controlSchemes().empty());
    EXPECT_EQ(controls.FindAction("Player/Touch"), &player.Touch());
    EXPECT_TRUE(controls.Contains(&player.Move()));
    EXPECT_EQ(std::distance(controls.begin(), controls.end()), 2);
    EXPECT_EQ(controls.FindAction("Fire"), nullptr);
}

TEST_F(JoystickControlsTest, TheContentSetIsTheEmbeddedOne) {
    std::ifstream file(PD_CONTENT_DIR "/input/JoystickControls.json");
    std::stringstream text;
    text << file.rdbuf();
    // Both texts are parsed before comparing, so layout and key order may differ and just the data
    // has to agree. If the file cannot be opened the text is empty and parse throws, which fails
    // the test.
    EXPECT_EQ(nlohmann::json::parse(text.str()),
              nlohmann::json::parse(JoystickControls::Description()));
}

TEST_F(JoystickControlsTest, MapEnablesAlone) {
    JoystickControls::PlayerActions player = controls.Player();
    EXPECT_FALSE(player.enabled());
    player.Enable();
    EXPECT_TRUE(player.enabled());
    player.Disable();
    EXPECT_FALSE(player.enabled());
    controls.Enable();
    EXPECT_TRUE(player.Move().Enabled());
}

TEST_F(JoystickControlsTest, SetCallbacksDetachesThePreviousListener) {
    RecordingListener first, second;
    JoystickControls::PlayerActions player = controls.Player();
    player.SetCallbacks(&first);
    player.Enable();
    pad.SetLeftStick({1, 0});
    Frames(1);
    player.SetCallbacks(&second);
    // Bringing the stick back to rest gives the second listener one Move(0,0), where the push gave
    // the first listener two entries.
    pad.SetLeftStick({0, 0});
    engine::Input::Current().InjectTouchBegan(1, {4, 2});
    Frames(1);
    player.SetCallbacks(nullptr);
    // Pushed while no listener is set. The vectors are compared after this frame, so a leftover
    // subscription would show up as an extra Move(0,1).
    pad.SetLeftStick({0, 1});
    Frames(1);
    EXPECT_EQ(first.heard,
              (std::vector<std::string>{"Move(1,0)", "Move(1,0)"}));  // started, performed
    EXPECT_EQ(second.heard, (std::vector<std::string>{"Move(0,0)", "Touch(4,2)"}));
    for (InputAction* action : {&player.Move(), &player.Touch()})
        for (auto* notification : {&action->started, &action->performed, &action->cancelled})
            EXPECT_FALSE(notification->HasSubscribers());
}

TEST_F(JoystickControlsTest, SettingTheSameListenerTwiceLeavesItOnce) {
    RecordingListener listener;
    JoystickControls::PlayerActions player = controls.Player();
    player.SetCallbacks(&listener);
    player.SetCallbacks(&listener);
    // A second subscription would make this 2 and every event would be heard twice.
    EXPECT_EQ(player.Move().performed.SubscriberCount(), 1u);
    EXPECT_EQ(player.Touch().cancelled.SubscriberCount(), 1u);
}

}  // namespace
}  // namespace game
