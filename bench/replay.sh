#!/usr/bin/env bash
# Recordings: a ten-minute sitting played in a window (Xvfb and xdotool, wall-clock frames; made
# once and kept in build/bench/), replayed headless: the replay's time and peak memory, the
# recording's size per minute of play (goal: under 200 KB), and what recording costs a racing
# frame (bench_RecordCost; its recorded frame must allocate nothing).
#
# usage: bench/replay.sh   (needs: bash scripts/install-deps.sh record)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake --build "$root/build" -j3 --target parcel-dash bench_RecordCost >/dev/null
sitting="$root/build/bench/ten-minutes.jsonl"
if [ ! -s "$sitting" ]; then
  echo "recording the ten-minute sitting (ten minutes of wall time)..."
  bash "$root/scripts/record-sitting.sh" "$sitting" "$root/bench/sittings/ten-minutes.sh"
fi
export SDL_AUDIODRIVER=dummy
seconds="$(awk -F'"dt":' 'NF > 1 { split($2, v, "}"); sum += v[1] } END { printf "%.1f", sum }' "$sitting")"
bytes="$(stat -c %s "$sitting")"
frames="$(grep -c '"dt"' "$sitting")"
echo "sitting: ${seconds} s in ${frames} frames, ${bytes} bytes:" \
  "$(awk -v b="$bytes" -v s="$seconds" 'BEGIN { printf "%.1f KB a minute", b / 1024 / (s / 60) }')"
for run in 1 2 3; do
  /usr/bin/time -f "replayed headless: %e s wall, %M KB peak" \
    "$root/build/parcel-dash" --headless --replay "$sitting" --replay-anyway >/dev/null
done 2>&1 | grep -v '^error:'
"$root/build/bench/bench_RecordCost" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
