#!/usr/bin/env bash
# The windowed frame times of every shipped level played by its own script,
# unpaced (fixed frame time), under Mesa's software renderer on an offscreen
# display, at each window size asked for: prints p50, p99 and the slowest frame
# in ms, the first second (loading) left out.
# usage: bench/frame-times.sh [SIZE ...]        (default 540x960 1080x1920)
#   CPUS=0,1 pins the run to those processors (default: no pinning)
#   SECONDS_PLAYED=25 how much game time each level runs (default 25)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/shipped-levels.sh"
binary="${BINARY:-$root/build/parcel-dash}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x1920)
played="${SECONDS_PLAYED:-25}"
pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
levels="$(shipped_levels)"
printf "%-8s %-10s %7s %7s %7s %7s\n" level size frames p50_ms p99_ms max_ms
for size in "${sizes[@]}"; do
    for level in $levels; do
        data="$work/$level-$size"
        mkdir -p "$data"
        keep_playing "$root/content/scripts/$level.json" "$data/script.json"
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${pin[@]}" "$binary" --data-dir "$data" \
            --level "$level" --script "$data/script.json" \
            --screenshot "$data/last.png" --max-seconds "$played" --window-size "$size" \
            --frame-times "$data/frames.txt" >/dev/null 2>&1 || true
        tail -n +61 "$data/frames.txt" | sort -n | awk -v level="$level" -v size="$size" '
            { t[NR] = $1 }
            END { if (NR == 0) { printf "%-8s %-10s no frames\n", level, size; exit }
                  p99 = int(NR * 0.99) + 1; if (p99 > NR) p99 = NR
                  printf "%-8s %-10s %7d %7.2f %7.2f %7.2f\n", level, size, NR,
                         t[int(NR * 0.5) + 1], t[p99], t[NR] }'
    done
done
