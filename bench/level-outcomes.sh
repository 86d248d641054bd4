#!/usr/bin/env bash
# Plays every shipped level with its own play script, headless, from a fresh
# progress that points at it, and prints the level, a digest of its trace and
# the trace's end line: compare the output before and after a change to the
# physics or the frame.
# usage: bench/level-outcomes.sh [BINARY]   (default build/parcel-dash)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/shipped-levels.sh"
binary="${1:-$root/build/parcel-dash}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
levels="$(shipped_levels)"
for level in $levels; do
    data="$work/$level"
    mkdir -p "$data"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$binary" --headless --data-dir "$data" \
        --level "$level" --script "$root/content/scripts/$level.json" \
        --trace "$data/trace.jsonl" >/dev/null 2>&1 || true
    echo "$level trace=$(md5sum <"$data/trace.jsonl" | cut -c1-12) $(tail -n 1 "$data/trace.jsonl")"
done
