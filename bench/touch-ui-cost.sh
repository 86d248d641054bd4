#!/usr/bin/env bash
# What the touch UI and the feedback cost per frame: every level (or those
# named) played by its own script in a 540 x 960 offscreen window, unpaced,
# once with the game's UI scene as shipped and once with the additions made
# for touch play taken out of it (the HUD, the runner's badge and see-through
# boxes, the first-level hint, the switch cues, the
# feedback sounds and effects, the end screens' dimming and texts, the keys),
# by turns A B A B. Each level runs its script and END_SECONDS (default 6)
# more, its end screen.
#
# The runs play with a fixed frame time, so frame N is the same moment of the
# race in every round: each frame's time is the median of its rounds, which
# keeps a frame that is slow every time (the level's own cost) and drops one
# that another process on the machine slowed once. Prints, in ms, for the race
# (the first second, loading, left out, up to the script's end) the p99 and
# busiest frame of those medians with and without, their ratio, and the
# busiest single frame of any round (raw, noisy); then the busiest frame of
# the end screen (the END_SECONDS after the script) with, without and ratio;
# last the level's busiest frame, race or end, with and without and their ratio.
#
# Mesa's shader cache is off, so every run builds its shaders as a player's
# first run does: a state first drawn in the middle of a race shows there as
# the frame that pays for the build, in every round.
# usage: bench/touch-ui-cost.sh [LEVEL ...]     ROUNDS=3 END_SECONDS=6
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/shipped-levels.sh"
binary="${BINARY:-$root/build/parcel-dash}"
rounds="${ROUNDS:-3}"
after="${END_SECONDS:-6}"
export MESA_SHADER_CACHE_DISABLE="${MESA_SHADER_CACHE_DISABLE:-true}"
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
[ ${#levels[@]} -gt 0 ] || read -r -a levels <<< "$(shipped_levels)"

# One windowed run: CONTENT LEVEL SECONDS OUT writes each frame's ms to OUT.
run() {
    local data="$work/run-$RANDOM"
    mkdir -p "$data"
    keep_playing "$root/content/scripts/$2.json" "$data/script.json"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --content "$1" \
        --data-dir "$data" --level "$2" --script "$data/script.json" \
        --screenshot "$data/last.png" --max-seconds "$3" --window-size 540x960 \
        --frame-times "$4" >/dev/null 2>&1 || true
    rm -rf "$data"
}

# "p99 max rawmax endmax" of the rounds' frame files: the race from the
# second second on, the end screen its last END_SECONDS (at 60 frames a second;
# the first level's hint slows the race, not the end).
summary() {
    python3 - "$after" "${@:2}" <<'PY'
import statistics, sys
end_frames = int(float(sys.argv[1]) * 60)
runs = [[float(line.split()[0]) for line in open(name)] for name in sys.argv[2:]]
frames = min(len(run) for run in runs)
medians = [statistics.median(run[i] for run in runs) for i in range(frames)]
race = sorted(medians[60:frames - end_frames])
p99 = race[min(len(race) - 1, int(len(race) * 0.99))]
raw = max(max(run[60:len(run) - end_frames]) for run in runs)
print(f"{p99:.2f} {race[-1]:.2f} {raw:.2f} {max(medians[frames - end_frames:]):.2f}")
PY
}

printf "%-8s %6s | %8s %8s %11s %11s %6s %8s %11s | %8s %11s %6s | %8s %11s %6s\n" level \
    played with_p99 with_max without_p99 without_max ratio raw_with raw_without \
    end_with end_without ratio busy_with busy_without ratio
for level in "${levels[@]}"; do
    played="$(awk -v s="$(script_seconds "$level")" -v a="$after" 'BEGIN { print s + a }')"
    for ((i = 0; i < rounds; i++)); do
        run "$root/content" "$level" "$played" "$work/with-$level-$i.txt"
        run "$work/without" "$level" "$played" "$work/without-$level-$i.txt"
    done
    read -r a b e g <<< "$(summary - "$work"/with-"$level"-*.txt)"
    read -r c d f h <<< "$(summary - "$work"/without-"$level"-*.txt)"
    awk -v l="$level" -v s="$played" -v a="$a" -v b="$b" -v c="$c" -v d="$d" -v e="$e" \
        -v f="$f" -v g="$g" -v h="$h" 'BEGIN {
        busyWith = b > g ? b : g; busyWithout = d > h ? d : h
        printf "%-8s %6.1f | %8.2f %8.2f %11.2f %11.2f %6.2f %8.2f %11.2f | %8.2f %11.2f %6.2f | %8.2f %11.2f %6.2f\n",
               l, s, a, b, c, d, b / d, e, f, g, h, g / h, busyWith, busyWithout,
               busyWith / busyWithout }'
done
