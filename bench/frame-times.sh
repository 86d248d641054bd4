#!/usr/bin/env bash
# The windowed frame times of every shipped level played by its own script
# and END_SECONDS on (its end screen), unpaced (fixed frame time), under Mesa's
# software renderer on an offscreen display, at each window size asked for.
# Each level runs ROUNDS times; prints the median over the rounds of its p50,
# p99, p99.9 and slowest frame in ms, every frame that loaded a scene left out.
# usage: bench/frame-times.sh [SIZE ...]        (default 540x960 1080x1920)
#   CPUS=0,1 pins the run to those processors (default: no pinning)
#   ROUNDS=3 runs of each level (default 3); END_SECONDS=6 (default 6)
#   LEVELS="Level1 Level2" only those levels (default: every shipped one)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/shipped-levels.sh"
binary="${BINARY:-$root/build/parcel-dash}"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(540x960 1080x1920)
rounds="${ROUNDS:-3}"
after="${END_SECONDS:-6}"
pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
levels="${LEVELS:-$(shipped_levels)}"

printf "%-8s %-10s %6s %7s %7s %7s %7s %7s\n" level size played frames p50_ms p99_ms p999_ms \
    max_ms
for size in "${sizes[@]}"; do
    for level in $levels; do
        played="$(awk -v s="$(script_seconds "$level")" -v a="$after" 'BEGIN { print s + a }')"
        for ((round = 0; round < rounds; ++round)); do
            data="$work/$level-$size-$round"
            mkdir -p "$data"
            keep_playing "$root/content/scripts/$level.json" "$data/script.json"
            SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "${pin[@]}" "$binary" \
                --data-dir "$data" --level "$level" --script "$data/script.json" \
                --screenshot "$data/last.png" --max-seconds "$played" --window-size "$size" \
                --frame-times "$data/frames.txt" >/dev/null 2>&1 || true
        done
        python3 - "$level" "$size" "$played" "$work/$level-$size"-*/frames.txt <<'PY'
import statistics, sys
level, size, played = sys.argv[1:4]
rows = []
for name in sys.argv[4:]:
    frames = sorted(float(line.split()[0]) for line in open(name) if "load" not in line)
    if not frames:
        continue
    at = lambda q: frames[min(len(frames) - 1, int(len(frames) * q))]
    rows.append((len(frames), at(0.5), at(0.99), at(0.999), frames[-1]))
if not rows:
    print(f"{level:<8} {size:<10} no frames")
else:
    median = [statistics.median(row[i] for row in rows) for i in range(5)]
    print(f"{level:<8} {size:<10} {float(played):6.1f} {int(median[0]):7d} " +
          " ".join(f"{value:7.2f}" for value in median[1:]))
PY
    done
done
