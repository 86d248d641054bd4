#!/usr/bin/env bash
# The full level check on two processors: how long it takes, and whether the
# ramp in docs/levels.md and docs/ramp.svg is still what it measures (the
# suite runs only the quick check; scripts/gen-docs.sh writes the ramp).
# usage: bench/level-ramp.sh [BINARY]   (default build/parcel-dash)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/parcel-dash}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
start=$(date +%s.%N)
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 "$binary" --check-levels --json \
    --content "$root/content" >"$work/ramp.json"
end=$(date +%s.%N)
python3 -c "import sys; print(f'full level check on 2 processors: {float(sys.argv[2]) - float(sys.argv[1]):.1f} s')" "$start" "$end"
cp "$root/docs/levels.md" "$work/levels.md"
python3 "$root/scripts/ramp-docs.py" "$work/ramp.json" "$work/levels.md" "$work/ramp.svg"
if cmp -s "$work/levels.md" "$root/docs/levels.md" && cmp -s "$work/ramp.svg" "$root/docs/ramp.svg"; then
    echo "docs/levels.md and docs/ramp.svg match the measure"
else
    diff "$root/docs/levels.md" "$work/levels.md" || true
    echo "the ramp in the docs is out of date: run scripts/gen-docs.sh" >&2
    exit 1
fi
