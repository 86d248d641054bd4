/*
 * Checks action sets from JSON text to notifications. The parse tests feed broken descriptions and
 * compare the error text; the lookup tests build a set from kSet and search it by name, path, id
 * and binding mask. The notification tests share a fixture whose virtual gamepad and injected
 * touches change control values, whose frames make the enabled actions read them, and whose
 * listener writes down what the actions report. A set has to be enabled before a frame can produce
 * a notification, and each call of Heard empties the record for the next check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/input/InputActionSet.h"
#include "engine/input/PlayerInput.h"
#include "tests/CaseName.h"
#include "tests/engine/scene/EngineTestFixture.h"

namespace engine::test {
namespace {

using Json = nlohmann::json;

// The differences between the actions carry the tests. Move and Look are both value actions, but
// only Move asks for the initial state check, and only Look's binding is in the group "Pad". Touch
// is passThrough. Ids are given to the Menu map and its Point action alone. In order, the bindings
// are leftStick 0, rightStick 1, touchscreen position 2 and pointer position 3.
const char* kSet = R"({
  "name": "Test Set",
  "maps": [
    {"name": "Player", "actions": [
      {"name": "Move", "kind": "value", "initialStateCheck": true,
       "bindings": [{"path": "<Gamepad>/leftStick"}]},
      {"name": "Look", "kind": "value", "bindings": [{"path": "<Gamepad>/rightStick", "groups": "Pad"}]},
      {"name": "Touch", "kind": "passThrough", "bindings": [{"path": "<Touchscreen>/position"}]}]},
    {"name": "Menu", "id": "menu-id", "actions": [
      {"name": "Point", "id": "point-id", "kind": "passThrough", "bindings": [{"path": "<Pointer>/position"}]}]}
  ]})";

InputActionSetDescription Describe(const char* text = kSet) {
    auto description = InputActionSetDescription::Parse(Json::parse(text));
    EXPECT_TRUE(description) << description.Error();
    // One dereference opens the parse result and the other what it holds, so the caller gets a
    // description of its own by value.
    return **description;
}

struct ParseCase {
    const char* json;
    const char* error;
};

class ActionSetParseErrors : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ActionSetParseErrors, NameThePlaceAndTheValue) {
    const auto parsed = InputActionSetDescription::Parse(Json::parse(GetParam().json));
    EXPECT_FALSE(parsed);
    // Only the front of the message is compared, cut to the length of the expected text. That lets
    // the misspelt control path case stop at "(known: " instead of repeating every known path.
    EXPECT_EQ(parsed.Error().substr(0, std::string(GetParam().error).size()), GetParam().error);
}

// Each case gives the place as a path with indexes from zero: the second map named "P" is reported
// at maps[1].name, the later of the two, and a fault inside a binding carries the map, action and
// binding indexes. A field with an unknown name is an error too, so a typing slip such as "mpas"
// is not passed over in silence.
INSTANTIATE_TEST_SUITE_P(
    Cases, ActionSetParseErrors,
    ::testing::Values(
        ParseCase{R"([])", "expected an object, got an array []"},
        ParseCase{R"({"maps": []})", "field 'name': missing field"},
        ParseCase{R"({"name": "S", "maps": {}})",
                  "field 'maps': expected an array, got an object {}"},
        ParseCase{R"({"name": "S", "mpas": []})", "field 'mpas': unknown field"},
        ParseCase{R"({"name": "S", "maps": [{"actions": []}]})",
                  "field 'maps[0].name': missing field"},
        ParseCase{R"({"name": "S", "maps": [{"name": "P"}, {"name": "P"}]})",
                  "field 'maps[1].name': the name \"P\" is used twice"},
        ParseCase{
            R"({"name": "S", "maps": [{"name": "P", "actions": [{"name": "A"}, {"name": "A"}]}]})",
            "field 'maps[0].actions[1].name': the name \"A\" is used twice"},
        ParseCase{
            R"({"name": "S", "maps": [{"name": "P", "actions": [{"name": "A", "kind": "hold"}]}]})",
            "field 'maps[0].actions[0].kind': unknown value \"hold\" (expected value | "
            "passThrough)"},
        ParseCase{
            R"({"name": "S", "maps": [{"name": "P", "actions": [{"name": "A", "valueType": "float"}]}]})",
            "field 'maps[0].actions[0].valueType': unknown value \"float\" (expected vector2)"},
        ParseCase{
            R"({"name": "S", "maps": [{"name": "P", "actions": [{"name": "A", "initialStateCheck": 1}]}]})",
            "field 'maps[0].actions[0].initialStateCheck': expected a bool, got an integer 1"},
        ParseCase{R"({"name": "S", "maps": [{"name": "P", "actions": [{"name": "A",
                      "bindings": [{"path": "<Gamepad>/leftStik"}]}]}]})",
                  "field 'maps[0].actions[0].bindings[0].path': unknown control path "
                  "\"<Gamepad>/leftStik\" (known: "},
        ParseCase{
            R"({"name": "S", "maps": [{"name": "P", "actions": [{"name": "A", "bindings": ["x"]}]}]})",
            "field 'maps[0].actions[0].bindings[0]': expected an object, got a string \"x\""}),
    cases::NamedBy([](const ParseCase& c) { return std::string(c.error); }));

// One string argument serves three ways of finding an action: its bare name, "Map/Action", or its
// id. The map part narrows the search, so "Menu/Move" finds nothing although Move exists in
// Player.
TEST(ActionSetLookup, FindsByNameMapPathAndIdAndNamesWhatIsMissing) {
    const InputActionSetDescription description = Describe();
    InputActionSet set(description);
    EXPECT_EQ(set.FindAction("Touch")->Name(), "Touch");
    EXPECT_EQ(set.FindAction("Menu/Point"), set.FindAction("point-id"));
    EXPECT_EQ(set.FindMap("menu-id")->Name(), "Menu");
    EXPECT_EQ(set.FindAction("Menu/Move"), nullptr);
    EXPECT_EQ(set.FindAction("Jump"), nullptr);
    // FindAction answers a miss with null, while LookUpAction answers with this message, which
    // lists the actions as map/action in the order they were described.
    const char* const missing =
        "no action \"Jump\" in action set \"Test Set\" (it has: Player/Move, Player/Look, "
        "Player/Touch, Menu/Point)";
    EXPECT_EQ(set.LookUpAction("Jump").Error(), missing);
    EXPECT_EQ(*set.LookUpAction("Touch"), set.FindAction("Touch"));
    EXPECT_EQ(set.FindMap("Vehicle"), nullptr);
}

TEST(ActionSetLookup, BindingsAreListedInOrderAndFoundByMask) {
    const InputActionSetDescription description = Describe();
    InputActionSet set(description);
    ASSERT_EQ(set.Bindings().size(), 4u);
    InputAction* action = nullptr;
    // The index counts bindings across all maps, so the touchscreen binding, third in the
    // description, is 2. An empty field in the mask matches anything: {"", "Pad"} finds Look by
    // its group alone.
    EXPECT_EQ(set.FindBinding({"<Touchscreen>/position", ""}, action), 2);
    EXPECT_EQ(action, set.FindAction("Touch"));
    EXPECT_EQ(set.FindBinding({"", "Pad"}, action), 1);
    EXPECT_EQ(action, set.FindAction("Look"));
    // A miss returns -1 and also sets the out parameter to null, clearing the Look pointer left
    // there by the call before.
    EXPECT_EQ(set.FindBinding({"<Gamepad>/buttonSouth", ""}, action), -1);
    EXPECT_EQ(action, nullptr);
    EXPECT_TRUE(set.Contains(set.FindAction("Point")));
    // A second set from the same description has actions of its own. Contains goes by the action
    // object, so an equal name in another set does not count.
    InputActionSet other(description);
    EXPECT_FALSE(set.Contains(other.FindAction("Point")));
}

// Records every notification of the actions it listens to, as "Action.phase(x,y)".
struct Listener {
    std::vector<std::string> heard;
    void Hear(const InputAction::CallbackContext& context) {
        // Indexed by the numeric value of the phase, so the names have to stay in the order of
        // InputActionPhase.
        static const char* phases[] = {"disabled", "waiting", "started", "performed", "cancelled"};
        const Vector2 v = context.ReadValue();
        // The coordinates are cut to whole numbers, so the tests push sticks and touches only to
        // whole values.
        heard.push_back(context.action->Name() + "." + phases[int(context.phase)] + "(" +
                        std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + ")");
    }
    void Listen(InputAction& action) {
        // The events are given this listener's address, so it has to stay where it is while it is
        // subscribed.
        for (auto* notification : {&action.started, &action.performed, &action.cancelled})
            notification->Subscribe<&Listener::Hear>(this);
    }
};

class ActionNotifications : public EngineTestFixture {
protected:
    // The default member initialisers have run by the time this body starts, so set and listener
    // already exist here.
    ActionNotifications() {
        listener.Listen(*set.FindAction("Move"));
        listener.Listen(*set.FindAction("Look"));
        listener.Listen(*set.FindAction("Touch"));
    }
    // Takes the record and leaves an empty one, so that each check sees only what was heard since
    // the last call. A call with its result ignored simply throws the earlier notifications away.
    std::vector<std::string> Heard() { return std::exchange(listener.heard, {}); }

    // Members are built in the order they are declared, and set is built from description, so
    // description has to come first.
    InputActionSetDescription description = Describe();
    InputActionSet set{description};
    Listener listener;
    VirtualGamepad pad;
};

// Follows one value action through its cycle: leaving zero gives started and performed in the same
// frame, a move from (1,0) to (0,1) gives performed alone, and a return to zero gives cancelled
// and puts the phase back to Waiting.
TEST_F(ActionNotifications, ValueActionStartsPerformsAndCancels) {
    set.Enable();
    Frames(1);
    EXPECT_TRUE(Heard().empty());
    pad.SetLeftStick({1, 0});
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Move.started(1,0)", "Move.performed(1,0)"}));
    Frames(1);  // held still: nothing new
    EXPECT_TRUE(Heard().empty());
    pad.SetLeftStick({0, 1});
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Move.performed(0,1)"}));
    EXPECT_EQ(set.FindAction("Move")->ReadValue(), (Vector2{0, 1}));
    pad.SetLeftStick({0, 0});
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Move.cancelled(0,0)"}));
    EXPECT_EQ(set.FindAction("Move")->Phase(), InputActionPhase::Waiting);
}

TEST_F(ActionNotifications, InitialStateCheckReportsAControlHeldBeforeEnabling) {
    pad.SetLeftStick({1, 0});
    pad.SetRightStick({0, 1});
    set.Enable();
    Frames(1);
    // "Move" checks its initial state; "Look" waits for a change.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Move.started(1,0)", "Move.performed(1,0)"}));
    // The right stick stands at (0,1), yet Look reads zero, since nothing has changed since it was
    // enabled. The move to (1,0) below is what starts it.
    EXPECT_EQ(set.FindAction("Look")->ReadValue(), (Vector2{0, 0}));
    pad.SetRightStick({1, 0});
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Look.started(1,0)", "Look.performed(1,0)"}));
}

TEST_F(ActionNotifications, PassThroughPerformsOnEveryChangeAndKeepsTheLastTouch) {
    set.Enable();
    Input& input = Input::Current();
    input.InjectTouchBegan(1, {10, 20});
    Frames(1);
    input.InjectTouchMoved(1, {30, 40});
    Frames(1);
    input.InjectTouchEnded(1, {30, 40});
    // The end of the touch brings no notification, not even in the extra frame, and the action
    // goes on reading the last position, (30,40), where a value action would have gone back to
    // zero.
    Frames(2);
    EXPECT_EQ(Heard(),
              (std::vector<std::string>{"Touch.performed(10,20)", "Touch.performed(30,40)"}));
    EXPECT_EQ(set.FindAction("Touch")->ReadValue(), (Vector2{30, 40}));
}

TEST_F(ActionNotifications, DisablingCancelsWhatIsInProgressAndStopsReading) {
    set.Enable();
    pad.SetLeftStick({1, 0});
    Frames(1);
    Heard();
    set.FindMap("Player")->Disable();
    // No frame runs between the Disable and this check: the cancel is sent from inside the call.
    // Look and Touch were not in progress and stay silent.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Move.cancelled(0,0)"}));
    EXPECT_FALSE(set.FindMap("Player")->Enabled());
    EXPECT_TRUE(set.FindMap("Menu")->Enabled());
    pad.SetLeftStick({0, 1});
    Frames(1);
    EXPECT_TRUE(Heard().empty());
    EXPECT_EQ(set.FindAction("Move")->ReadValue(), (Vector2{0, 0}));
    EXPECT_EQ(set.FindAction("Move")->Phase(), InputActionPhase::Disabled);
}

TEST_F(ActionNotifications, MaskAndDeviceFilterHideBindings) {
    set.Enable();
    // The left stick moves as well, but its binding has no group "Pad", so only Look is heard.
    set.bindingMask = InputBindingDescription{"", "Pad"};
    pad.SetLeftStick({1, 0});
    pad.SetRightStick({1, 0});
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Look.started(1,0)", "Look.performed(1,0)"}));
    set.bindingMask.reset();
    // With the mask gone the device list does the hiding. The right stick is still held at (1,0),
    // but Look can no longer see it and is cancelled; Move does not start from the left stick at
    // (0,1).
    set.devices = std::vector<std::string>{"Touchscreen"};
    pad.SetLeftStick({0, 1});
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Look.cancelled(0,0)"}));
}

TEST_F(ActionNotifications, AListenerMayDisableItsActionDuringANotification) {
    struct Disabler {
        InputAction* action;
        int calls = 0;
        void Hear(const InputAction::CallbackContext&) {
            ++calls;
            action->Disable();
        }
    } disabler{set.FindAction("Move")};
    // The fixture's listener subscribed to started first, in the constructor. The Disable made
    // inside this notification then sends cancelled before performed could follow.
    set.FindAction("Move")->started.Subscribe<&Disabler::Hear>(&disabler);
    set.Enable();
    pad.SetLeftStick({1, 0});
    Frames(2);
    EXPECT_EQ(disabler.calls, 1);  // no performed after the disabling, and nothing later
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Move.started(1,0)", "Move.cancelled(0,0)"}));
    // The disabler is a local and set is a fixture member that outlives it, so the subscription
    // has to go before the test body ends.
    set.FindAction("Move")->started.Unsubscribe<&Disabler::Hear>(&disabler);
}

TEST_F(ActionNotifications, PlayerInputEnablesItsDefaultMapWhileEnabled) {
    SceneObject* object = engine.CreateObject("Cannon");
    // The object stays inactive while its component is filled in, so the actions and the default
    // map are in place when SetActive(true) enables it.
    object->SetActive(false);
    auto* playerInput = object->AddComponent<PlayerInput>();
    playerInput->actions = AssetRef<InputActionSetDescription>{&description, "Test"};
    playerInput->defaultActionMap = "Player";
    object->SetActive(true);
    // The component's own set, apart from the fixture's set, which is not enabled in this test.
    InputActionSet* own = playerInput->ActionSet();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->FindMap("Player")->Enabled());
    EXPECT_FALSE(own->FindMap("Menu")->Enabled());
    pad.SetLeftStick({1, 0});
    Frames(1);
    EXPECT_EQ(own->FindAction("Move")->ReadValue(), (Vector2{1, 0}));
    object->SetActive(false);
    EXPECT_FALSE(own->FindMap("Player")->Enabled());
}

}  // namespace
}  // namespace engine::test
