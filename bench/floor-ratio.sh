#!/usr/bin/env bash
# The runner workload against its floor: bench_RunnerWorkload (our engine) and
# bench_BareRunner (the same work straight on Bullet) run in turn, A B A B, on
# one processor. Prints each side's median ms per frame, on the wall clock and
# on the thread's processor-time clock (which other processes sharing the
# processor do not stretch), and the ratio of the medians, with the median and
# range of the ratios pair by pair; warns when the two do not end with the same
# sums (then they did not do the same work).
# usage: bench/floor-ratio.sh [FRAMES]      (default 6000)
#   CPU=3 the processor both run on (default 3); ROUNDS=9 pairs (default 9)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
frames="${1:-6000}"
cpu="${CPU:-3}"
rounds="${ROUNDS:-9}"
ours="${OURS:-$root/build/bench/bench_RunnerWorkload}"
bare="${BARE:-$root/build/bench/bench_BareRunner}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for ((round = 0; round <= rounds; ++round)); do  # round 0 warms the caches, uncounted
    taskset -c "$cpu" "$ours" --frames "$frames" >"$work/ours"
    taskset -c "$cpu" "$bare" --frames "$frames" >"$work/bare"
    [ "$round" -gt 0 ] || continue
    cat "$work/ours" >>"$work/ours.all"
    cat "$work/bare" >>"$work/bare.all"
done
python3 - "$work/ours.all" "$work/bare.all" "$cpu" <<'PY'
import statistics, sys
def runs(path):
    return [dict(f.split("=", 1) for f in line.split()[1:] if "=" in f) for line in open(path)]
ours, bare = runs(sys.argv[1]), runs(sys.argv[2])
timed = {"wall_s", "fps", "ms_per_frame", "cpu_ms_per_frame"}
differ = [k for k in ours[0] if k not in timed and ours[0][k] != bare[0].get(k)]
if differ:
    print("warning: the sums differ: " +
          ", ".join(f"{k} {ours[0][k]} vs {bare[0].get(k)}" for k in differ))
print(f"cpu {sys.argv[3]}, {len(ours)} pairs of {ours[0]['frames']} frames:")
for field in ("ms_per_frame", "cpu_ms_per_frame"):
    a = [float(r[field]) for r in ours]
    b = [float(r[field]) for r in bare]
    pairs = sorted(x / y for x, y in zip(a, b))
    print(f"  {field}: ours {statistics.median(a):.4f}, bare {statistics.median(b):.4f}, "
          f"ratio {statistics.median(a) / statistics.median(b):.3f} "
          f"(pair by pair median {statistics.median(pairs):.3f}, {pairs[0]:.3f}..{pairs[-1]:.3f})")
PY
