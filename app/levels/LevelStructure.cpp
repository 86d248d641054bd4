/*
 * Checks the level list and the scenes it names without running a race, and collects each problem
 * as a line of text that says where to mend it. CheckLevelStructure needs the list first, then
 * takes each level's name, scene file, play script and built scene in turn. A scene that builds
 * and holds objects goes on to CheckLevel, which asks whether its targets, cannons and gates can
 * do their work. All findings go into one vector, so a bad level does not keep the others from
 * being checked.
 */
#include "app/levels/LevelStructure.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/automation/PlayScript.h"
#include "app/levels/LevelList.h"
#include "app/levels/TrackGeometry.h"
#include "engine/content/Content.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/OutsideFile.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/runners/Player.h"
#include "game/shooting/CannonControl.h"
#include "game/track/AimTarget.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"

namespace app {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Where a runner's boxes ride: the stack stands on the road, one box wide.
constexpr float kBoxHalfWidth = 0.25f;
// World heights, not measured from the road: a volume that ends at y = 0.04 lies under the boxes
// and does not count.
constexpr float kBoxLow = 0.05f, kBoxHigh = 1.5f;

// True when the volume lies across a road, at the height where boxes ride.
bool OnARoad(const Bounds& volume, const std::vector<SceneObject*>& roads) {
    if (volume.max.y < kBoxLow || volume.min.y > kBoxHigh) return false;
    return std::any_of(roads.begin(), roads.end(), [&](SceneObject* road) {
        // Touching is enough: a road at x = 2 covers 1.75 to 2.25, so a volume from 2.25 to 3
        // still counts. The place along z is not compared, and with no roads the answer is false.
        const float x = road->Position().x;
        return volume.min.x <= x + kBoxHalfWidth && volume.max.x >= x - kBoxHalfWidth;
    });
}

// Fits any zone type with an AimSwitcher. Unset switchers are skipped, so the set holds real
// targets only.
template <class Zone>
void NoteSwitchers(const engine::Scene& scene, std::set<const game::AimTarget*>& used) {
    for (const auto& object : scene.Objects())
        if (const Zone* zone = object->GetComponent<Zone>())
            if (const game::AimTarget* target = zone->AimSwitcher.Get()) used.insert(target);
}

void CheckLevel(const std::string& level, const engine::Scene& scene,
                std::vector<std::string>& errors) {
    const std::string file = "scenes/" + level + ".json";
    // Must be complete before the loop over the targets. A zone type left out here would have its
    // targets reported as switching nothing.
    std::set<const game::AimTarget*> used;
    NoteSwitchers<game::CrossZone>(scene, used);
    NoteSwitchers<game::HoleZone>(scene, used);
    NoteSwitchers<game::StopZone>(scene, used);
    NoteSwitchers<game::SwichableWall>(scene, used);
    std::vector<SceneObject*> roads;
    for (const auto& object : scene.Objects())
        if (const game::Player* player = object->GetComponent<game::Player>())
            for (const auto& road : player->roads)
                if (road) roads.push_back(road.Get());

    for (const auto& object : scene.Objects()) {
        if (const game::AimTarget* target = object->GetComponent<game::AimTarget>();
            target && !used.count(target))
            errors.push_back(file + ": object '" + object->Path() +
                             "', component 'AimTarget': the target switches nothing (no "
                             "crossing, hole, stop gate or wall names it as its AimSwitcher)");
        // Written as a negated >= so that a NaN interval is reported too.
        if (const game::CannonControl* cannon = object->GetComponent<game::CannonControl>();
            cannon && !(cannon->fireInterval >= game::CannonControl::kShortestFireInterval))
            errors.push_back(file + ": object '" + object->Path() +
                             "', component 'CannonControl', field 'fireInterval': below 0.1 s, "
                             "a held press would pour out balls");
        const game::StopZone* gate = object->GetComponent<game::StopZone>();
        if (!gate) continue;
        SceneObject* tube = gate->tubeObject.Get();
        const engine::BoxCollider* volume =
            tube ? tube->GetComponent<engine::BoxCollider>() : nullptr;
        if (!volume) {
            errors.push_back(file + ": object '" + object->Path() +
                             "', component 'StopZone', field 'tubeObject': no tube with a box "
                             "volume, so no box is ever filled");
            // Without a volume there is no pose to test against the roads.
            continue;
        }
        // One pose across a road is enough, as a hit turns the tube from one to the other; the
        // error needs both to miss.
        if (!OnARoad(VolumeAt(*tube, *volume, gate->startAngles), roads) &&
            !OnARoad(VolumeAt(*tube, *volume, gate->rotationAngles), roads))
            errors.push_back(file + ": object '" + object->Path() +
                             "', component 'StopZone': the gate is out of every box's reach: "
                             "in neither pose does its tube lie across a road");
    }
}

}  // namespace

std::vector<std::string> CheckLevelStructure(engine::Content& content) {
    std::vector<std::string> errors;
    if (content.FirstScene().empty()) return errors;  // the project's own error says it
    const engine::Result<LevelList> list = ReadLevelList(content);
    if (!list) {
        // A reason that names its own file is the author's to mend there.
        const std::string& why = list.Error();
        // An empty "sceneNames" already comes with its file in front, while "the first scene 'X'
        // has no SceneLoader" does not and gets project.json put before it.
        const bool named = why.starts_with("scenes/") || why.starts_with("templates/");
        errors.push_back(named ? why : "project.json: firstScene: " + why);
        return errors;
    }
    // Every level adds the UI scene; without it no level can start.
    if (engine::IsMissing(content.ScenePath("UIScene")))
        errors.push_back("scenes/UIScene.json: missing: the levels' UI scene cannot load");
    std::set<std::string> seen;
    for (const std::string& level : list->levels) {
        const std::string where = "level list: level '" + level + "'";
        // A repeated level is reported but still checked, so its other errors appear again.
        if (!seen.insert(level).second) errors.push_back(where + ": listed twice");
        const std::string script = LevelScriptPath(content.Directory().string(), level);
        if (engine::IsMissing(content.ScenePath(level))) {
            errors.push_back(where + ": no scene scenes/" + level + ".json");
            // Ends this level's checks, so its script is not looked at either.
            continue;
        }
        // A missing or unreadable script does not stop the scene from being checked below.
        if (engine::IsMissing(script))
            errors.push_back(where + ": no play script scripts/" + level + ".json");
        else if (const auto parsed = ReadPlayScript(script); !parsed)
            errors.push_back(parsed.Error());
        std::vector<engine::ContentError> ignored;  // the scene's own errors are reported apart
        engine::Scene scene(level);
        if (!content.BuildScene(level, scene, ignored)) continue;
        if (scene.Objects().empty())
            errors.push_back("scenes/" + level + ".json: the level holds no objects");
        else
            CheckLevel(level, scene, errors);
    }
    return errors;
}

}  // namespace app
