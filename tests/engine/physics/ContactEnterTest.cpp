/*
 * Builds small physics scenes, advances them one fixed step at a time and compares what each
 * object logged with an exact list of messages. In the table of cases, one drive function moves
 * objects before each step, and the log is read after the last step. A contact that lasts for many
 * steps must therefore leave a single entry, and a second one appears only where the contact ends
 * and begins again. The tests after the table build their scenes by hand, for a trigger on a child
 * of a body, for a ball at rest and for the order of contacts that begin together.
 */
#include <map>

#include <gmock/gmock.h>

#include "tests/engine/physics/PhysicsTestFixture.h"

namespace engine::test {
namespace {

using Entries = std::vector<std::string>;

// One scene with its motion and the messages it must produce. Shape names are the keys that tie
// the parts together, so within a case they have to be unique: a repeated name would replace the
// earlier object in the test's map.
struct EnterCase {
    const char* name;
    std::vector<TestShape> shapes;  // the first one is driven by `drive`
    int steps;
    // Runs before every step with the step index.
    std::function<void(SceneObject& driven, std::map<std::string, SceneObject*>& all, int step)>
        drive;
    // Object name to its whole log, in order. A name left out means that the object must have
    // logged nothing, so an empty map asserts complete silence.
    std::map<std::string, Entries> expected;
};

// Centred at -0.5 and 1 high, so its top face is at y = 0 and a ball or box of size 1 rests on it
// with its centre at y = 0.5.
const TestShape kGround{"Ground", {0, -0.5f, 0}, {40, 1, 40}};
constexpr int kBallLayer = 2, kRunnerLayer = 1;
// Bit n of a mask stands for layer n: 1u holds layer 0 alone, and the ball layer would need 1u <<
// 2.
constexpr LayerMask kDefaultOnly{1u}, kNothing{0u};

// A ball on the ball layer that meets only the default layer.
TestShape Ball(const char* name, Vector3 position) {
    // Two of these ignore each other because their layer, 2, is not in a mask that holds layer 0
    // alone, while both still land on the ground.
    return {name, position, {1, 1, 1},  true,        false, Motion::Dynamic,
            true, 1.0f,     kBallLayer, kDefaultOnly};
}

std::vector<EnterCase> EnterCases() {
    return {
        {"KinematicBoxThroughStaticTrigger",
         {{"Mover", {0, 0, -3}, {1, 1, 1}, false, false, Motion::Kinematic},
          {"Zone", {0, 0, 0}, {2, 2, 2}, false, true}},
         60,
         [](SceneObject& mover, auto&, int) {
             // 60 steps of 0.1 carry the box from z = -3 to 3. With half sizes 0.5 and 1 it
             // overlaps the zone from about -1.5 to 1.5, so it enters, stays for some 30 steps and
             // leaves. The one expected entry shows that staying inside is not reported again.
             mover.SetPosition(mover.Position() + Vector3{0, 0, 0.1f});
         },
         {{"Mover", {"trigger Zone"}}, {"Zone", {"trigger Mover"}}}},
        {"DynamicSphereOntoGround",
         {{"Ball", {0, 2, 0}, {1, 1, 1}, true, false, Motion::Dynamic}, kGround},
         150,
         [](SceneObject&, auto&, int) {},
         {{"Ball", {"collision Ground"}}, {"Ground", {"collision Ball"}}}},
        {"SphereRollingOverTrigger",
         {{"Ball", {0, 0.5f, -4}, {1, 1, 1}, true, false, Motion::Dynamic},
          kGround,
          {"Zone", {0, 0.1f, 0}, {2, 0.2f, 2}, false, true}},
         200,
         [](SceneObject& ball, auto&, int step) {
             // One push at the start is enough to roll the ball from z = -4 across the zone. The
             // zone fills y = 0 to 0.2 just above the ground, so only the lowest part of the ball
             // dips into it.
             if (step == 0) ball.GetComponent<RigidBody>()->SetVelocity({0, 0, 4});
         },
         {{"Ball", {"collision Ground", "trigger Zone"}},
          {"Ground", {"collision Ball"}},
          {"Zone", {"trigger Ball"}}}},
        {"BoxPushedAlongGround",
         {{"Crate", {0, 0.5f, -4}, {1, 1, 1}, false, false, Motion::Dynamic}, kGround},
         150,
         [](SceneObject& crate, auto&, int) {
             // Set again before every step so that friction does not bring the crate to rest. The
             // crate slides over the ground for the whole run, and this must still count as one
             // contact.
             crate.GetComponent<RigidBody>()->SetVelocity({0, 0, 2});
         },
         {{"Crate", {"collision Ground"}}, {"Ground", {"collision Crate"}}}},
        {"StaticTriggerMovedOverRestingBall",
         {{"Zone", {0, 0.5f, -3}, {1, 1, 1}, false, true},
          {"Ball", {0, 0.5f, 0}, {1, 1, 1}, true, false, Motion::Dynamic},
          kGround},
         60,
         [](SceneObject& zone, auto&, int) {
             // Here the trigger moves and the ball stays. Both have half size 0.5, so they meet
             // when the zone reaches about z = -1, some 20 steps in. By then the ball already lies
             // on the ground, which is why its log has the ground first.
             zone.SetPosition(zone.Position() + Vector3{0, 0, 0.1f});
         },
         {{"Zone", {"trigger Ball"}},
          {"Ball", {"collision Ground", "trigger Zone"}},
          {"Ground", {"collision Ball"}}}},
        {"TriggerSwitchedOffAndOnReportsAgain",
         {{"Zone", {0, 0, 0}, {2, 2, 2}, false, true},
          {"Mover", {0, 0, 0}, {1, 1, 1}, false, false, Motion::Kinematic}},
         30,
         [](SceneObject& zone, auto&, int step) {
             // The two overlap from the start and neither moves, so the first entry comes from the
             // initial overlap. The collider is off for steps 10 to 19, and switching it on again
             // at step 20 begins a new overlap, hence two entries on both sides.
             if (step == 10) zone.GetComponent<Collider>()->SetEnabled(false);
             if (step == 20) zone.GetComponent<Collider>()->SetEnabled(true);
         },
         {{"Zone", {"trigger Mover", "trigger Mover"}},
          {"Mover", {"trigger Zone", "trigger Zone"}}}},
        {"TriggersEnteredInOneStepReportInTheirCollidersOrder",
         {{"Mover", {0, 0, -5}, {1, 1, 1}, false, false, Motion::Kinematic},
          {"Far", {0, 0, 3}, {2, 2, 2}, false, true},
          {"Near", {0, 0, 0}, {2, 2, 2}, false, true},
          {"Wide", {0, 0, 1.5f}, {2, 2, 5}, false, true}},
         3,
         [](SceneObject& mover, auto&, int step) {
             // Step 0 runs with the mover clear of everything. At z = 1.5 it spans 1 to 2, so it
             // touches Near, which ends at 1, and Far, which begins at 2, and lies inside Wide,
             // which spans -1 to 4. All three begin in one step, and the expected order is that of
             // the shape list, not of position.
             if (step == 1) mover.SetPosition({0, 0, 1.5f});
         },
         {{"Mover", {"trigger Far", "trigger Near", "trigger Wide"}},
          {"Far", {"trigger Mover"}},
          {"Near", {"trigger Mover"}},
          {"Wide", {"trigger Mover"}}}},
        {"BallsWhoseMasksLeaveEachOtherOutPassThrough",
         {Ball("Upper", {0, 2.5f, 0}), Ball("Lower", {0, 0.5f, 0}), kGround},
         150,
         [](SceneObject&, auto&, int) {},
         {{"Upper", {"collision Ground"}},
          {"Lower", {"collision Ground"}},
          {"Ground", {"collision Lower", "collision Upper"}}}},
        // The ground's mask holds every layer, the ball's none: they never meet.
        {"AnEverythingMaskDoesNotOverruleTheOthersMask",
         {{"Ball",
           {0, 2, 0},
           {1, 1, 1},
           true,
           false,
           Motion::Dynamic,
           true,
           1.0f,
           kBallLayer,
           kNothing},
          {"Ground",
           {0, -0.5f, 0},
           {40, 1, 40},
           false,
           false,
           Motion::Static,
           true,
           1.0f,
           0,
           LayerMask{}}},
         150,
         [](SceneObject&, auto&, int) {},
         {}},
        {"TriggerSeesOnlyTheLayersOfItsMask",
         {{"Zone",
           {0, 0, 0},
           {2, 2, 2},
           false,
           true,
           Motion::Static,
           true,
           1.0f,
           3,
           LayerMask{1u << kRunnerLayer}},
          {"Runner",
           {-1, 0, -3},
           {1, 1, 1},
           false,
           false,
           Motion::Kinematic,
           true,
           1.0f,
           kRunnerLayer,
           LayerMask{}},
          {"Toy",
           {1, 0, -3},
           {1, 1, 1},
           false,
           false,
           Motion::Kinematic,
           true,
           1.0f,
           kBallLayer,
           LayerMask{}}},
         60,
         [](SceneObject&, auto& all, int) {
             // The driven object is the zone, which stays put, so the two movers are looked up by
             // name. They pass through it side by side at x = -1 and 1 on equal paths. Their
             // layers are what tells them apart, and the zone's mask holds the runner's layer
             // alone.
             for (const char* name : {"Runner", "Toy"})
                 all[name]->SetPosition(all[name]->Position() + Vector3{0, 0, 0.1f});
         },
         {{"Zone", {"trigger Runner"}}, {"Runner", {"trigger Zone"}}}},
    };
}

class ContactEnterTest : public PhysicsFixture, public ::testing::WithParamInterface<EnterCase> {};

// Makes the shapes in list order, since the order of colliders decides the order of entries, then
// alternates drive and step. Logs are compared as whole lists, so a missing, repeated or swapped
// entry fails.
TEST_P(ContactEnterTest, ReportsEachOverlapOnceWhenItBegins) {
    const EnterCase& contactCase = GetParam();
    std::map<std::string, SceneObject*> objects;
    for (const TestShape& shape : contactCase.shapes) objects[shape.name] = Make(shape);
    SceneObject& driven = *objects[contactCase.shapes.front().name];
    for (int step = 0; step < contactCase.steps; ++step) {
        contactCase.drive(driven, objects, step);
        Steps(1);
    }
    // Goes over the objects made, not over the expected names, so an object without an expectation
    // is still checked against an empty log.
    for (const auto& [name, object] : objects) {
        const auto expected = contactCase.expected.find(name);
        EXPECT_EQ(Log(object).entries,
                  expected == contactCase.expected.end() ? Entries{} : expected->second)
            << name;
    }
}

// The case name becomes part of the test name, so googletest needs it to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Physics, ContactEnterTest, ::testing::ValuesIn(EnterCases()),
                         [](const auto& info) { return std::string(info.param.name); });

using BodyTriggerTest = PhysicsFixture;

TEST_F(BodyTriggerTest, ATriggerOnAMovedBodyWithSolidCollidersFollowsAndReportsToBoth) {
    // A stacked box: a solid body moved directly, with a trigger on a child.
    SceneObject* runner = Make({"Runner", {0, 0, -4}, {1, 1, 1}, false, false, Motion::Kinematic});
    SceneObject* sensor = Make({"Sensor", {0, 0, 1}, {0.5f, 0.5f, 0.5f}, false, true}, runner);
    SceneObject* zone = Make({"Zone", {0, 0, 2}, {1, 1, 1}, false, true});
    // Everything below depends on this: the child has no body of its own, and its collider must
    // belong to the runner's body. Otherwise the runner would not hear of the sensor's contact.
    ASSERT_EQ(sensor->GetComponent<Collider>()->AttachedRigidBody(), &Body(runner));
    // Carries the runner from z = -4 to 2, the centre of the zone, so the run ends while its box
    // is still inside.
    for (int step = 0; step < 60; ++step) {
        runner->SetPosition(runner->Position() + Vector3{0, 0, 0.1f});
        Steps(1);
    }
    EXPECT_THAT(Log(zone).entries,
                ::testing::UnorderedElementsAre("trigger Runner", "trigger Sensor"));
    EXPECT_EQ(Log(sensor).entries, Entries{"trigger Zone"});
    // The runner hears of its own collider and of its child's.
    EXPECT_EQ(Log(runner).entries, (Entries{"trigger Zone", "trigger Zone"}));
}

using SleepingBodyTest = PhysicsFixture;

// A ball comes to rest and Bullet lets it sleep; statics sleep too, yet a zone
// switched on, or a static box moved, over it still finds it.
TEST_F(SleepingBodyTest, AStaticMadeOrMovedOntoARestingBallFindsIt) {
    SceneObject* ball = Make({"Ball", {0, 0.5f, 0}, {1, 1, 1}, true, false, Motion::Dynamic});
    Make(kGround);
    SceneObject* box = Make({"Box", {5, 0.5f, 0}});
    // Long enough for the ball to settle and fall asleep before anything new reaches it.
    Steps(300);
    ASSERT_EQ(Log(ball).entries, Entries{"collision Ground"});
    SceneObject* zone = Make({"Zone", {0, 0.5f, 0}, {2, 2, 2}, false, true});
    Steps(2);
    // The box now spans y = 0.9 to 1.9 and presses 0.1 into the ball, whose top is at 1. It also
    // reaches into the zone, which ends at 1.5, yet the logs below hold no entry between these two
    // statics.
    box->SetPosition({0, 1.4f, 0});
    Steps(2);
    EXPECT_EQ(Log(zone).entries, Entries{"trigger Ball"});
    EXPECT_EQ(Log(box).entries, Entries{"collision Ball"});
}

using ContactOrderTest = PhysicsFixture;

// Slots freed by earlier objects are handed out last-freed first, so here every object made later
// takes a lower slot: contacts that begin in one step still reach behaviours in the order the
// scene made the colliders.
TEST_F(ContactOrderTest, ContactsOfOneStepComeInTheOrderTheCollidersWereMade) {
    std::vector<SceneObject*> earlier;
    // Placed 3 apart and far from the origin, so these unit boxes touch neither one another nor
    // the objects made later.
    for (int i = 0; i < 8; ++i) earlier.push_back(Make({"Earlier", {0, 0, 50.0f + 3.0f * i}}));
    for (SceneObject* object : earlier) engine.Destroy(object);
    Steps(1);
    const char* const zones[] = {"Zone0", "Zone1", "Zone2", "Zone3"};
    for (const char* zone : zones) Make({zone, {0, 0, 0}, {2, 2, 2}, false, true});
    SceneObject* mover = Make({"Mover", {0, 0, -5}, {1, 1, 1}, false, false, Motion::Kinematic});
    // A step with the mover still clear of the zones. Moving it to their shared centre afterwards
    // makes all four contacts begin in the same step, so that their order is put to the test.
    Steps(1);
    mover->SetPosition({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Log(mover).entries,
              (Entries{"trigger Zone0", "trigger Zone1", "trigger Zone2", "trigger Zone3"}));
}

}  // namespace
}  // namespace engine::test
