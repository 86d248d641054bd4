/*
 * Checks that a contact handler may destroy, deactivate or unload the objects in contact while
 * physics is still stepping. The handler is hung on the ball's log, and a second one on the ground
 * counts its reports. After one long frame and some more steps, the test looks at which objects
 * are left.
 */
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

struct HandlerCase {
    const char* name;
    std::function<void(Engine&, ContactLog& ball)> onContact;
    // Whether the object can still be found by path afterwards. A deactivated object counts as
    // remaining.
    bool ballRemains;
    bool groundRemains;
};

std::vector<HandlerCase> HandlerCases() {
    return {
        {"DestroysItsOwnObject",
         [](Engine& engine, ContactLog& ball) { engine.Destroy(ball.Owner()); }, false, true},
        {"DestroysTheOtherObject",
         [](Engine& engine, ContactLog& ball) { engine.Destroy(ball.lastCollision.gameObject); },
         true, false},
        {"DestroysBoth",
         [](Engine& engine, ContactLog& ball) {
             engine.Destroy(ball.lastCollision.gameObject);
             // The ball's log is used again after the ground was destroyed, so destroying one side
             // must not invalidate the other within the handler.
             engine.Destroy(ball.Owner());
         },
         false, false},
        {"DeactivatesItsOwnObject",
         [](Engine&, ContactLog& ball) { ball.Owner()->SetActive(false); }, true, true},
        {"LoadsAScene", [](Engine& engine, ContactLog&) { engine.Scenes().LoadScene("Empty"); },
         false, false},
    };
}

class ContactHandlerSafetyTest : public PhysicsFixture,
                                 public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(ContactHandlerSafetyTest, AHandlerMayRemoveEitherSideMidStep) {
    // The ball's underside starts 0.1 above the ground, so contact comes after a short fall.
    SceneObject* ball = Make({"Ball", {0, 0.6f, 0}, {1, 1, 1}, true, false, Motion::Dynamic});
    SceneObject* ground = Make({"Ground", {0, -0.5f, 0}, {20, 1, 20}});
    Log(ball).onContact = [&](ContactLog& log) { GetParam().onContact(engine, log); };
    int groundContacts = 0;
    Log(ground).onContact = [&](ContactLog&) { ++groundContacts; };

    // One long frame runs several physics steps after the handler.
    engine.Frame(10 * kStep);
    Steps(10);

    // Looked up by path because the ball and ground pointers may no longer be valid here.
    EXPECT_EQ(engine.FindObjectByPath("Ball") != nullptr, GetParam().ballRemains);
    EXPECT_EQ(engine.FindObjectByPath("Ground") != nullptr, GetParam().groundRemains);
    // Zero is allowed, since the ball's handler may remove an object before the ground is told of
    // the contact.
    EXPECT_LE(groundContacts, 1);
}

INSTANTIATE_TEST_SUITE_P(Physics, ContactHandlerSafetyTest, ::testing::ValuesIn(HandlerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine::test
