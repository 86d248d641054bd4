#!/usr/bin/env bash
# Plays every shipped level with its own play script, headless, from a fresh
# progress that points at it, and prints the level and the trace's end line:
# compare the output before and after a change to the physics or the frame.
# usage: bench/level-outcomes.sh [BINARY]   (default build/parcel-dash)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/parcel-dash}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
levels="$(python3 - "$root/content" <<'PY'
import json, sys
content = sys.argv[1]
first = json.load(open(f"{content}/project.json"))["firstScene"]
for obj in json.load(open(f"{content}/scenes/{first}.json"))["objects"]:
    for component in obj.get("components", []):
        if component.get("type") == "SceneLoader":
            print(" ".join(component["sceneNames"]))
PY
)"
index=0
for level in $levels; do
    data="$work/$level"
    mkdir -p "$data"
    sqlite3 "$data/progress.db" \
        "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT);
         INSERT INTO settings VALUES('currentLevelIndex', 0, $index, NULL);"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --data-dir "$data" \
        --content "$root/content" --script "$root/content/scripts/$level.json" \
        --trace "$data/trace.jsonl" >/dev/null 2>&1 || true
    echo "$level trace=$(md5sum <"$data/trace.jsonl" | cut -c1-12) $(tail -n 1 "$data/trace.jsonl")"
    index=$((index + 1))
done
