#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/runners/Player.h"
#include "game/runners/SecondPlayer.h"
#include "game/track/AimTarget.h"
#include "game/track/HoleZone.h"
#include "game/track/SimpleTrigger.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"
#include "tests/game/race/RaceFixture.h"

namespace game::testing {
namespace {

struct TrackCase {
    const char* name;
    // What the user touches: targets by object name, and "BreakableWall".
    std::set<std::string> touches;
    LevelState outcome;
    int userFills;
    // The element that reported the user's box, if any.
    std::string stoppedBy;
    // The open hole on the rival's road reported its box before the level ended.
    bool rivalHeldByHole;
};

// Which element reported a box of the user's side first, and which ones
// reported the rival's.
struct FirstReport {
    std::string by;
    std::set<std::string> rivalBy;
    void Note(const char* element, engine::SceneObject* obj) {
        const Box* box = obj ? obj->GetComponent<Box>() : nullptr;
        if (by.empty() && box && box->playerSide == PlayerSide::Player) by = element;
        if (box && box->playerSide == PlayerSide::SecondPlayer) rivalBy.insert(element);
    }
    void Hole(engine::SceneObject* obj) { Note("hole", obj); }
    void MovableWall(engine::SceneObject* obj) { Note("movable wall", obj); }
    void BreakableWall(engine::SceneObject* obj) { Note("breakable wall", obj); }
};

// The track level from the start to its outcome, headless, with the user
// touching the chosen targets on screen as they come into view.
class TrackLevelTest : public ::testing::TestWithParam<TrackCase> {
protected:
    // The test's own subscribers are gone by now: none may hear the engine's teardown.
    ~TrackLevelTest() override { engine::StaticState::ResetAll(); }

    engine::Engine& Engine() { return context.Engine(); }
    engine::SceneObject* Find(const std::string& name) { return Engine().FindObjectByPath(name); }

    // A target is touched when the runner is 9 units before it; the wall when
    // it lies 20 units in front of the camera, where an open-ground throw lands.
    bool Due(const std::string& name, engine::Vector3 at, float userZ,
             const engine::Camera& camera) {
        if (name == "BreakableWall") return camera.WorldToScreenPoint(at).z <= 20.0f;
        return userZ >= at.z - 9.0f;
    }

    void Run(const TrackCase& c, double seconds) {
        std::set<std::string> pending = c.touches;
        int finger = 0;
        bool held = false;
        for (double t = 0; t < seconds && GameManager::IsLevelStarted(); t += kFrame) {
            engine::Input& input = engine::Input::Current();
            if (held) {
                input.InjectTouchEnded(finger++, {0, 0});
                held = false;
            } else if (engine::Camera* camera = engine::Camera::Main()) {
                for (auto it = pending.begin(); it != pending.end(); ++it) {
                    engine::SceneObject* touched = Find(*it);
                    const engine::Vector3 at =
                        *it == "BreakableWall" ? touched->Position() + engine::Vector3{0, 0.5f, 0}
                                               : touched->Position();
                    if (!Due(*it, at, user->Owner()->Position().z, *camera)) continue;
                    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
                    input.InjectTouchBegan(finger, {screen.x, screen.y});
                    held = true;
                    pending.erase(it);
                    break;
                }
            }
            Engine().Frame(kFrame);
        }
    }

    GameTestContext context{PD_CONTENT_DIR};
    Player* user = nullptr;
};

TEST_P(TrackLevelTest, TheTargetsHitDecideTheRace) {
    const TrackCase& c = GetParam();
    ASSERT_TRUE(Engine().Scenes().LoadScene("TrackTest"));
    Engine().Frame(kFrame);
    user = Engine().FindObjectsOfType<Player>().at(0);
    SecondPlayer* rival = Engine().FindObjectsOfType<SecondPlayer>().at(0);
    FirstReport report;
    HoleZone::onFallDown.Subscribe<&FirstReport::Hole>(&report);
    SwichableWall::onFail.Subscribe<&FirstReport::MovableWall>(&report);
    WallZone::onWallEnter.Subscribe<&FirstReport::BreakableWall>(&report);
    GameManager::SetLevelState(LevelState::LevelStarted);

    Run(c, 40.0);
    EXPECT_EQ(report.by, c.stoppedBy);
    EXPECT_EQ(GameManager::levelState, c.outcome);
    EXPECT_EQ(user->filledBoxes, c.userFills);
    for (const char* target : {"FillTarget", "CrossTarget", "HoleTarget", "WallTarget"})
        EXPECT_EQ(Find(target)->GetComponent<AimTarget>()->isSwitched, c.touches.count(target) == 1)
            << target;
    EXPECT_EQ(rival->shootIndex, 1);  // the rival threw at its one target, and hit it
    EXPECT_TRUE(Find("RivalTarget")->GetComponent<AimTarget>()->isSwitched);
    // Its gate filled its own box; the hole on its road held it while open.
    EXPECT_EQ(rival->filledBoxes, 1);
    EXPECT_EQ(report.rivalBy,
              c.rivalHeldByHole ? std::set<std::string>{"hole"} : std::set<std::string>{});
}

const std::set<std::string> kAll{"FillTarget", "CrossTarget", "WallTarget", "BreakableWall"};

std::set<std::string> AllBut(const std::string& left) {
    std::set<std::string> touches = kAll;
    touches.erase(left);
    return touches;
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TrackLevelTest,
    ::testing::Values(
        TrackCase{"EverythingHit", kAll, LevelState::LevelCompleted, 1, "", true},
        TrackCase{"NothingHitCrossesIntoTheHole", {}, LevelState::LevelFailed, 0, "hole", false},
        TrackCase{"NoFillLosesAtTheFinish", AllBut("FillTarget"), LevelState::LevelFailed, 0, "",
                  true},
        TrackCase{"CrossingAndClosedHole",
                  {"FillTarget", "HoleTarget", "WallTarget", "BreakableWall"},
                  LevelState::LevelCompleted,
                  1,
                  "",
                  false},
        TrackCase{"CrossingIntoTheOpenHole", AllBut("CrossTarget"), LevelState::LevelFailed, 1,
                  "hole", true},
        TrackCase{"MovableWallInTheWay", AllBut("WallTarget"), LevelState::LevelFailed, 1,
                  "movable wall", true},
        TrackCase{"BreakableWallInTheWay", AllBut("BreakableWall"), LevelState::LevelFailed, 1,
                  "breakable wall", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::testing
