#!/usr/bin/env bash
# The determinism bench in the browser: each level played fresh in a page of its own and after
# each other level in one page, headless chromium pinned to two cores (PD_BENCH_CPUS, default
# 0,1), then each pair compared with the fresh page by build/bench/bench_Determinism --traces:
# the first different line of each pair that differs, and the count (goal: none).
#   bash bench/determinism-web.sh [LEVELS]   e.g. Level2,Level7 (default: every level; the 132
#                                            pairs take about an hour)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
port="${PD_WEB_BENCH_PORT:-8419}"
[ -f "$out/index.html" ] && [ -d "$out/test-tools/node_modules" ] ||
  { echo "run scripts/test-web.sh once first (it builds the page and installs its tools)" >&2; exit 1; }
cmake --build "$root/build" --target bench_Determinism parcel-dash >/dev/null
levels="${1:-$("$root/build/parcel-dash" --list-levels --content "$root/content" | paste -sd,)}"
traces="$out/determinism"
rm -rf "$traces"

source "$root/web/test/serve-in-background.sh" "$port"
cp "$root"/web/test/*.mjs "$out/test-tools/"
jobs="${PD_BENCH_JOBS:-1}"
IFS=, read -ra all <<<"$levels"
pids=()
for ((job = 0; job < jobs; job++)); do
  own=()
  for ((i = job; i < ${#all[@]}; i += jobs)); do own+=("${all[i]}"); done
  [ ${#own[@]} -gt 0 ] || continue
  taskset -c "${PD_BENCH_CPUS:-0,1}" node "$out/test-tools/bench-determinism.mjs" \
    "http://127.0.0.1:$port/index.html" "$traces" "$levels" "$(IFS=,; echo "${own[*]}")" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done
"$root/build/bench/bench_Determinism" --traces "$traces"
