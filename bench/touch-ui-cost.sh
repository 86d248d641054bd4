#!/usr/bin/env bash
# What the touch UI and the feedback cost per frame: every level (or those
# named) played by its own script in a 540 x 960 offscreen window, unpaced,
# once with the game's UI scene as shipped and once with the additions made
# for touch play taken out of it (the HUD, the runner's badge and see-through
# boxes, the first-level hint, the switch cues, the
# feedback sounds and effects, the end screens' dimming and texts, the keys),
# by turns A B A B. Prints the busiest frame and the p99 of each, in ms, the
# first second (loading) left out, and the ratio of the busiest frames.
# usage: bench/touch-ui-cost.sh [LEVEL ...]     ROUNDS=2 SECONDS_PLAYED=25
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${BINARY:-$root/build/parcel-dash}"
played="${SECONDS_PLAYED:-25}"
rounds="${ROUNDS:-2}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp -r "$root/content" "$work/without"
python3 - "$work/without/scenes/UIScene.json" <<'PY'
import json, sys
# The on-screen stick stays in both: the cannon levels' scripts aim with it,
# and without it they would play another race.
added_types = {"RaceHud", "RunnerInSight", "FirstLevelCoach", "KeyShortcuts",
               "RaceReport", "GameFeedback", "SwitchCues"}
added_objects = {"UserMarker", "LevelNumber", "Course", "TapHint", "Feedback",
                 "HitBurst", "LossFlash", "SwitchCues", "Dim", "Reason", "UserResult",
                 "RivalResult"}
def strip(objects):
    kept = []
    for obj in objects:
        if obj.get("name") in added_objects:
            continue
        obj["components"] = [c for c in obj.get("components", []) if c["type"] not in added_types]
        obj["children"] = strip(obj.get("children", []))
        kept.append(obj)
    return kept
scene = json.load(open(sys.argv[1]))
scene["objects"] = strip(scene["objects"])
json.dump(scene, open(sys.argv[1], "w"), indent=1)
PY

levels=("$@")
if [ ${#levels[@]} -eq 0 ]; then
    read -r -a levels <<< "$("$binary" --list-levels | tr '\n' ' ')"
fi

add() { awk -v a="$1" -v b="$2" 'BEGIN { print a + b }'; }

# One run: "p99 max" of the frames after the first second.
run() {
    local content="$1" level="$2" data="$work/run-$RANDOM"
    mkdir -p "$data"
    python3 -c 'import json, sys
script = json.load(open(sys.argv[1]))
script["steps"] = [step for step in script["steps"] if step.get("do") != "quit"]
json.dump(script, open(sys.argv[2], "w"))' "$root/content/scripts/$level.json" "$data/script.json"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --content "$content" \
        --data-dir "$data" --level "$level" --script "$data/script.json" \
        --screenshot "$data/last.png" --max-seconds "$played" --window-size 540x960 \
        --frame-times "$data/frames.txt" >/dev/null 2>&1 || true
    tail -n +61 "$data/frames.txt" | sort -n |
        awk '{ t[NR] = $1 } END { p = int(NR * 0.99) + 1; if (p > NR) p = NR; print t[p], t[NR] }'
}

printf "%-8s %14s %14s %14s %14s %7s\n" level with_p99 with_max without_p99 without_max ratio
for level in "${levels[@]}"; do
    with_p99=0; with_max=0; without_p99=0; without_max=0
    for ((i = 0; i < rounds; i++)); do
        read -r p m <<< "$(run "$root/content" "$level")"
        with_p99=$(add "$with_p99" "$p"); with_max=$(add "$with_max" "$m")
        read -r p m <<< "$(run "$work/without" "$level")"
        without_p99=$(add "$without_p99" "$p"); without_max=$(add "$without_max" "$m")
    done
    awk -v l="$level" -v a="$with_p99" -v b="$with_max" -v c="$without_p99" -v d="$without_max" -v n="$rounds" \
        'BEGIN { printf "%-8s %14.2f %14.2f %14.2f %14.2f %7.2f\n", l, a/n, b/n, c/n, d/n, (b/n)/(d/n) }'
done
