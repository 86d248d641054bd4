#!/usr/bin/env bash
# A level ten times the largest shipped one (bench/big-level.py writes it: ten
# sections of its track, boxes and targets, one finish), and the three things
# it must hold to: its load to the first frame (bench_LevelLoadBench, goal
# 20 ms), the heap allocations of its racing frames (bench_LevelAllocations,
# goal 0) and its headless frame times (p50, p99, p99.9 and slowest frame in ms,
# each frame that loaded a scene and the one after it left out; goal 16.7).
# The first run's account says how far the scripted runner got.
# usage: bench/big-level.sh
#   CPUS=9 pins the runs to those processors (default: no pinning); ROUNDS=3
#   runs of the frame times, each figure the median over them
#   TIMES=10 sections; RACE=44 seconds of play script a section (the shipped
#   race's steps, a section apart: the runner takes 44 s to the next section)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
pin=()
[ -z "${CPUS:-}" ] || pin=(taskset -c "$CPUS")
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 "$root/bench/big-level.py" "$root/content" "$work/content" "${RACE:-44}" "${TIMES:-10}"
"${pin[@]}" "$build/bench/bench_LevelLoadBench" --content "$work/content" --level BigLevel \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep '^BM_LevelLoad_median' || true
"${pin[@]}" "$build/bench/bench_LevelAllocations" --content "$work/content" BigLevel 2>/dev/null || true
for ((round = 0; round < ${ROUNDS:-3}; ++round)); do
    rm -rf "$work/data" && mkdir -p "$work/data"
    "${pin[@]}" "$build/parcel-dash" --headless --content "$work/content" --data-dir "$work/data" \
        --level BigLevel --script "$work/content/scripts/BigLevel.json" \
        --frame-times "$work/frames-$round.txt" 2>/dev/null |
        { [ "$round" -gt 0 ] && cat >/dev/null || grep -E '^(played|level state|you|rival)'; } || true
done
python3 - "$work"/frames-*.txt <<'PY'
import statistics, sys
rows = []
for name in sys.argv[1:]:
    lines = open(name).read().splitlines()
    # A loading frame and the one after it (the level's start hooks, its first save) are left out.
    frames = sorted(float(line.split()[0]) for i, line in enumerate(lines)
                    if "load" not in line and (i == 0 or "load" not in lines[i - 1]))
    at = lambda q: frames[min(len(frames) - 1, int(len(frames) * q))]
    rows.append((at(0.5), at(0.99), at(0.999), frames[-1]))
p50, p99, p999, slowest = (statistics.median(row[i] for row in rows) for i in range(4))
print(f"headless frames, median of {len(rows)} runs: p50 {p50:.3f} p99 {p99:.3f} "
      f"p99.9 {p999:.3f} max {slowest:.3f} ms")
PY
