/*
 * Builds a level's scene, measures how far it runs along z and paints it on a pixel canvas that is
 * written out as a PNG. WriteLevelMap sets the order: the drawer paints the track, DrawScale adds
 * the ruler through the drawer's own Y mapping, and DrawLegend fills the top margin. Inside Draw,
 * later passes cover earlier ones, so roads come first and runners last. The links from targets to
 * zones are collected while the zones are drawn and used when the targets are, so those two passes
 * cannot change places.
 */
#include "app/levels/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/levels/MapCanvas.h"
#include "app/levels/TrackGeometry.h"
#include "engine/content/Content.h"
#include "engine/platform/OutsideFile.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "game/finish/FinishZone.h"
#include "game/runners/Player.h"
#include "game/runners/SameSpeedZone.h"
#include "game/runners/SecondPlayer.h"
#include "game/shooting/CannonControl.h"
#include "game/stack/Box.h"
#include "game/stack/StackItem.h"
#include "game/track/AimTarget.h"
#include "game/track/CrossZone.h"
#include "game/track/HoleZone.h"
#include "game/track/StopZone.h"
#include "game/track/SwichableWall.h"
#include "game/track/WallZone.h"

namespace app {
namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// The two scales differ, so shapes are stretched across: a square of 1 by 1 units comes out 36
// pixels wide and 8 tall.
constexpr float kPixelsAcross = 36;  // per world unit across the roads
constexpr float kPixelsAlong = 8;    // per world unit along them
constexpr float kLeftX = -5, kRightX = 5;
constexpr float kMaxMapUnits = 2000;  // 16,000 pixels tall; the longest level runs about 400
// Margins in pixels: the ruler on the left, the title and legend on top, the labels on the right.
// kTop has to stay larger than the 104 pixels DrawLegend fills, or the legend would cover the far
// end of the course.
constexpr int kRuler = 56, kTop = 150, kBottom = 24, kRight = 96;
const Color kGround{0.55f, 0.78f, 0.45f, 1};
const Color kInk{0.12f, 0.12f, 0.16f, 1};

// The colours the game draws each kind of thing in, from its materials.
struct Palette {
    engine::Content& content;
    // A material that cannot be found gives the fallback, so a level still gets its map when the
    // content lacks one.
    Color Of(const char* material, Color fallback) const {
        const engine::Result<const engine::Material*> found =
            content.FindAsset<engine::Material>(material);
        return found ? (*found)->color : fallback;
    }
};

// Turns world positions into pixels and keeps the links found on the way. It holds the scene and
// the palette by reference, so both must outlive it.
class MapDrawer {
public:
    // The width is fixed at 56 + 10 * 36 + 96 = 512 pixels and the height follows the course: from
    // z -3 to 103 it is 150 + 106 * 8 + 24 = 1022.
    MapDrawer(engine::Scene& scene, const Palette& palette, float zMin, float zMax)
        : scene_(scene),
          palette_(palette),
          zMax_(zMax),
          canvas_(kRuler + int((kRightX - kLeftX) * kPixelsAcross) + kRight,
                  kTop + int((zMax - zMin) * kPixelsAlong) + kBottom, kGround) {}

    MapCanvas& Canvas() { return canvas_; }
    // The middle of the track, x = 0, lands at 56 + 5 * 36 = 236.
    float X(float x) const { return kRuler + (x - kLeftX) * kPixelsAcross; }
    // Flipped, since pixel rows grow downwards: zMax lands on row 150 and a point 10 units before
    // it on row 230.
    float Y(float z) const { return kTop + (zMax_ - z) * kPixelsAlong; }

    void Box(const Bounds& b, Color color) {
        // The larger z goes in as the top edge because Y flips the axis.
        canvas_.Fill(X(b.min.x), Y(b.max.z), X(b.max.x), Y(b.min.z), color);
    }
    void Outline(const Bounds& b, Color color) {
        canvas_.Frame(X(b.min.x), Y(b.max.z), X(b.max.x), Y(b.min.z), color);
    }
    // Only the z of `at` counts: labels stand in one column right of the roads, at pixel 420,
    // whatever the x of the thing they name.
    void Label(Vector3 at, const std::string& text, Color color) {
        canvas_.Text(MapCanvas::Pixel(X(kRightX)) + 4, MapCanvas::Pixel(Y(at.z)) - 3, text, 1,
                     color);
    }
    // Every collider box of the object and its children, as it stands.
    Bounds Footprint(SceneObject& object) {
        Bounds bounds;
        std::vector<engine::BoxCollider*> volumes;
        CollectVolumes(object, volumes);
        for (engine::BoxCollider* volume : volumes) {
            const Bounds one = VolumeOf(*volume->Owner(), *volume);
            bounds.Add(one.min);
            bounds.Add(one.max);
        }
        // With no collider there is nothing to measure, so a cube of 0.6 units around the position
        // stands in and the object still shows, about 22 by 5 pixels.
        if (volumes.empty()) {
            bounds.Add(object.Position() - Vector3{0.3f, 0.3f, 0.3f});
            bounds.Add(object.Position() + Vector3{0.3f, 0.3f, 0.3f});
        }
        return bounds;
    }

    void Draw();

private:
    void CollectVolumes(SceneObject& object, std::vector<engine::BoxCollider*>& out) {
        // Each object fills a vector of its own, so the result does not depend on whether
        // GetComponents clears the one it is given.
        std::vector<engine::BoxCollider*> own;
        object.GetComponents(own);
        out.insert(out.end(), own.begin(), own.end());
        for (SceneObject* child : object.Children()) CollectVolumes(*child, out);
    }
    void Switches(const game::AimTarget* target, Vector3 at) {
        // A zone without a switcher adds no link, so the targets in links_ are never null.
        if (target) links_.push_back({target, at});
    }

    // One line to draw later, from the target to the zone it switches; `at` is the zone's end. The
    // pointer is into the scene and is compared, not read.
    struct Link {
        const game::AimTarget* target;
        Vector3 at;
    };
    engine::Scene& scene_;
    const Palette& palette_;
    float zMax_;
    MapCanvas canvas_;
    std::vector<Link> links_;
};

void MapDrawer::Draw() {
    const Color road = palette_.Of("Road", {0.36f, 0.38f, 0.45f, 1});
    const Color cross = palette_.Of("CrossRoad", {0.9f, 0.8f, 0.3f, 1});
    const Color hole = palette_.Of("Hole", {0.1f, 0.1f, 0.1f, 1});
    const Color wall = palette_.Of("Wall", {0.8f, 0.3f, 0.2f, 1});
    const Color tube = palette_.Of("Tube", {0.2f, 0.6f, 0.9f, 1});
    const Color target = palette_.Of("Target", {0.9f, 0.2f, 0.6f, 1});
    const Color box = palette_.Of("NeutralBox", {0.8f, 0.7f, 0.5f, 1});
    const Color user = palette_.Of("PlayerBox", {0.2f, 0.4f, 0.9f, 1});
    const Color rival = palette_.Of("RivalBox", {0.9f, 0.2f, 0.2f, 1});
    const Color finish = palette_.Of("FinishSlot", {1, 1, 1, 1});

    // The roads are those the Player runners name, with unset entries left out. Their order
    // matters below, where a crossing picks the road it leads to by index.
    std::vector<SceneObject*> roads;
    for (const auto& object : scene_.Objects())
        if (const auto* player = object->GetComponent<game::Player>())
            for (const auto& one : player->roads)
                if (one) roads.push_back(one.Get());
    for (SceneObject* one : roads) Box(Footprint(*one), road);

    // The tests form one chain, so an object with several of these zones is drawn as the first
    // kind that matches.
    for (const auto& owned : scene_.Objects()) {
        SceneObject& object = *owned;
        const Vector3 at = object.Position();
        // With roads at x = -2 and 2, a crossing at -2 is within 0.5 of the first road and leads
        // to 2, while one at 2 leads back to -2. With a single road the line goes to that road,
        // and with none it stays at the crossing's own x.
        if (const auto* zone = object.GetComponent<game::CrossZone>()) {
            // The way a diverted box goes: over to the other road.
            const float other = roads.size() > 1 && std::abs(roads[0]->Position().x - at.x) < 0.5f
                                    ? roads[1]->Position().x
                                : roads.empty() ? at.x
                                                : roads[0]->Position().x;
            canvas_.Line(X(at.x), Y(at.z - 0.6f), X(other), Y(at.z + 2.4f), 8, cross);
            Outline(Footprint(object), cross);
            Label(at, zone->isSwitched ? "CROSS" : "CROSS OFF", kInk);
            Switches(zone->AimSwitcher.Get(), at);
        } else if (const auto* pit = object.GetComponent<game::HoleZone>()) {
            Box(Footprint(object), hole);
            // A hole is labelled only if a target can switch it; the others show by colour alone.
            if (pit->AimSwitcher) Label(at, "HOLE", kInk);
            Switches(pit->AimSwitcher.Get(), at);
        } else if (const auto* gate = object.GetComponent<game::StopZone>()) {
            SceneObject* tubeObject = gate->tubeObject.Get();
            const auto* volume =
                tubeObject ? tubeObject->GetComponent<engine::BoxCollider>() : nullptr;
            // Without a tube, or a collider on it, no pose can be drawn, but the gate keeps its
            // label and its link.
            if (volume) {
                // Solid where a hit turns the tube, outlined where it stands at first.
                Box(VolumeAt(*tubeObject, *volume, gate->rotationAngles), tube);
                // Drawn after the solid pose, so the outline stays visible where the two overlap.
                Outline(VolumeAt(*tubeObject, *volume, gate->startAngles), tube);
            }
            Label(at, "GATE", kInk);
            Switches(gate->AimSwitcher.Get(), at);
        } else if (const auto* moving = object.GetComponent<game::SwichableWall>()) {
            Box(Footprint(object), wall);
            Label(at, "WALL", kInk);
            Switches(moving->AimSwitcher.Get(), at);
        } else if (object.GetComponent<game::WallZone>()) {
            const Bounds b = Footprint(object);
            Box(b, wall);
            // The two diagonals tell this wall from a switchable one, which is filled with the
            // same colour.
            canvas_.Line(X(b.min.x), Y(b.min.z), X(b.max.x), Y(b.max.z), 2, kInk);
            canvas_.Line(X(b.min.x), Y(b.max.z), X(b.max.x), Y(b.min.z), 2, kInk);
            Label(at, "BREAK", kInk);
        } else if (object.GetComponent<game::SameSpeedZone>()) {
            Box(Footprint(object), {1, 0.9f, 0.2f, 0.5f});
            Label(at, "CATCH-UP", kInk);
        } else if (const auto* zone = object.GetComponent<game::FinishZone>()) {
            Box(Footprint(object), finish);
            Outline(Footprint(object), kInk);
            Label(at, "FINISH", kInk);
            // The number is the slot's index, so an unset slot leaves a gap: with slot 1 missing
            // the labels read 0X, 2X.
            for (size_t i = 0; i < zone->finishZones.size(); ++i)
                if (const SceneObject* slot = zone->finishZones[i].Get()) {
                    const float y = Y(slot->Position().z);
                    canvas_.Fill(X(-2), y, X(2), y + 2, finish);
                    canvas_.Text(MapCanvas::Pixel(X(2)) + 4, MapCanvas::Pixel(y) - 3,
                                 std::to_string(i) + "X", 1, kInk);
                }
        }
    }
    // Boxes get a pass of their own after the zones, so that one standing inside a zone is not
    // painted over.
    for (const auto& owned : scene_.Objects()) {
        SceneObject& object = *owned;
        if (object.GetComponent<game::StackItem>() && object.GetComponent<game::Box>()) {
            const Vector3 at = object.Position();
            // Drawn a little larger than a box is, to be seen at this scale.
            canvas_.Fill(X(at.x) - 6, Y(at.z) - 5, X(at.x) + 6, Y(at.z) + 5, box);
            canvas_.Frame(X(at.x) - 6, Y(at.z) - 5, X(at.x) + 6, Y(at.z) + 5, kInk);
        }
    }
    // Gathered from every rival runner before the targets are drawn, since a target does not
    // itself know that a rival aims at it.
    std::vector<const SceneObject*> rivalTargets;
    for (const auto& object : scene_.Objects())
        if (const auto* runner = object->GetComponent<game::SecondPlayer>())
            for (const auto& one : runner->aimTargets)
                if (one) rivalTargets.push_back(one.Get());
    for (const auto& owned : scene_.Objects()) {
        const auto* aim = owned->GetComponent<game::AimTarget>();
        if (!aim) continue;
        const Vector3 at = owned->Position();
        // A target named by several zones gets a line to each. Its lines come before its discs,
        // which then cover the line ends.
        for (const Link& link : links_)
            if (link.target == aim)
                canvas_.Line(X(at.x), Y(at.z), X(link.at.x), Y(link.at.z), 2, target);
        const bool rivals =
            std::find(rivalTargets.begin(), rivalTargets.end(), owned.get()) != rivalTargets.end();
        // The larger disc goes first: radius 9 under radius 6 leaves a red ring 3 pixels wide.
        if (rivals) canvas_.Disc(X(at.x), Y(at.z), 9, rival);
        canvas_.Disc(X(at.x), Y(at.z), 6, target);
        canvas_.Disc(X(at.x), Y(at.z), 2.5f, kInk);
    }
    for (const auto& owned : scene_.Objects()) {
        const Vector3 at = owned->Position();
        if (owned->GetComponent<game::Player>()) canvas_.Disc(X(at.x), Y(at.z), 8, user);
        if (owned->GetComponent<game::SecondPlayer>()) canvas_.Disc(X(at.x), Y(at.z), 8, rival);
    }
}

// Ticks every 5 units along the roads and numbers every 10.
void DrawScale(MapDrawer& map, float zMin, float zMax) {
    MapCanvas& canvas = map.Canvas();
    canvas.Fill(0, float(kTop) - 10, float(kRuler) - 6, float(canvas.Height()), {1, 1, 1, 0.55f});
    // Starts at the first multiple of 5 not below zMin, for negative values too: -3 gives 0 and -7
    // gives -5.
    for (int z = int(std::ceil(zMin / 5) * 5); z <= int(zMax); z += 5) {
        const float y = map.Y(float(z));
        const bool major = z % 10 == 0;
        // Ticks end at pixel 50; a numbered one starts at 38, a plain one at 44.
        canvas.Fill(float(kRuler) - (major ? 18 : 12), y, float(kRuler) - 6, y + 1, kInk);
        if (major) {
            const std::string text = std::to_string(z);
            // Set flush right: the text's width is taken off, so each number ends at pixel 36,
            // just short of its tick.
            canvas.Text(kRuler - 20 - MapCanvas::TextWidth(text, 1), MapCanvas::Pixel(y) - 3, text,
                        1, kInk);
        }
    }
}

void DrawLegend(MapCanvas& canvas, const Palette& palette, const std::string& title) {
    canvas.Fill(0, 0, float(canvas.Width()), 104, {1, 1, 1, 0.7f});
    canvas.Text(8, 8, title, 2, kInk);
    struct Entry {
        const char* text;
        Color color;
    };
    const Entry entries[] = {
        {"ROAD", palette.Of("Road", {})},          {"BOX", palette.Of("NeutralBox", {})},
        {"YOU", palette.Of("PlayerBox", {})},      {"RIVAL", palette.Of("RivalBox", {})},
        {"TARGET", palette.Of("Target", {})},      {"GATE", palette.Of("Tube", {})},
        {"CROSSING", palette.Of("CrossRoad", {})}, {"HOLE", palette.Of("Hole", {})},
        {"WALL", palette.Of("Wall", {})},          {"FINISH", palette.Of("FinishSlot", {})},
    };
    int x = 8, y = 32;
    for (const Entry& entry : entries) {
        // The 16 pixels hold the swatch and its gap to the text, the 14 part this entry from the
        // next.
        const int width = 16 + MapCanvas::TextWidth(entry.text, 1) + 14;
        // Tested before drawing, so an entry that would cross the right edge moves whole to a new
        // row.
        if (x + width > canvas.Width()) {
            x = 8;
            y += 16;
        }
        canvas.Fill(float(x), float(y), float(x + 10), float(y + 8), entry.color);
        canvas.Frame(float(x), float(y), float(x + 10), float(y + 8), kInk);
        canvas.Text(x + 14, y, entry.text, 1, kInk);
        x += width;
    }
    // Placed from the last row used, so the notes move down when the entries wrap: at 52 and 64
    // after one row, 68 and 80 after two.
    canvas.Text(8, y + 20, "LINES: WHAT EACH TARGET SWITCHES. RED RING: THE RIVAL THROWS AT IT.", 1,
                kInk);
    canvas.Text(8, y + 32, "GATE: SOLID WHERE A HIT TURNS THE TUBE, OUTLINE WHERE IT STANDS.", 1,
                kInk);
}

}  // namespace

engine::Result<> WriteLevelMap(engine::Content& content, const std::string& level,
                               const std::string& file) {
    // Asked before building, so that a mistyped level name gets its own message.
    if (engine::IsMissing(content.ScenePath(level)))
        return engine::Fail("--map: no level scene scenes/" + level + ".json");
    std::vector<engine::ContentError> errors;
    engine::Scene scene(level);
    if (!content.BuildScene(level, scene, errors))
        return engine::Fail("--map: " + (errors.empty()
                                             ? "scenes/" + level + ".json cannot be built"
                                             : errors.front().ToString()));
    bool runner = false;
    for (const auto& object : scene.Objects())
        runner = runner || object->GetComponent<game::Player>();
    if (!runner)
        return engine::Fail("--map: scenes/" + level +
                            ".json is no level: it has no Player runner");
    // Starting from 0 to 10 gives a level without finish slots some length. Runners and finish
    // zones can only push the near end back, and the finish slots only push the far end on; other
    // objects do not count.
    float zMin = 0, zMax = 10;
    for (const auto& object : scene.Objects()) {
        if (object->GetComponent<game::Player>() || object->GetComponent<game::FinishZone>()) {
            zMin = std::min(zMin, object->Position().z);
        }
        if (const auto* zone = object->GetComponent<game::FinishZone>())
            for (const auto& slot : zone->finishZones)
                if (slot) zMax = std::max(zMax, slot->Position().z);
    }
    // Three units, 24 pixels, are left free at each end. They count towards the limit tested next,
    // so a course from 0 may reach 1994.
    zMin -= 3;
    zMax += 3;
    // The map is one image along the whole course: a course beyond this would not fit one.
    if (!(zMax - zMin <= kMaxMapUnits))
        return engine::Fail("--map: scenes/" + level + ".json runs " +
                            std::to_string(std::lround(std::min(zMax - zMin, 1e9f))) +
                            " units along the roads: a map shows at most " +
                            std::to_string(int(kMaxMapUnits)));
    // Must stay declared before the drawer, which keeps a reference to it.
    const Palette palette{content};
    MapDrawer map(scene, palette, zMin, zMax);
    map.Draw();
    DrawScale(map, zMin, zMax);
    bool cannon = false;
    for (const auto& object : scene.Objects())
        cannon = cannon || object->GetComponent<game::CannonControl>();
    char title[96];
    // Taking the 3 off again leaves the z of the furthest finish slot, or 10 at the least. A title
    // too long for the buffer is cut, not overrun.
    std::snprintf(title, sizeof title, "%s  %s  %.0f UNITS", level.c_str(),
                  cannon ? "CANNON" : "TOUCH", zMax - 3);
    DrawLegend(map.Canvas(), palette, title);
    return engine::WritePng(file, map.Canvas().Width(), map.Canvas().Height(),
                            map.Canvas().Pixels());
}

}  // namespace app
