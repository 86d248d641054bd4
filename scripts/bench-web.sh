#!/usr/bin/env bash
# Measures the browser build: its download (gzipped, as a server would send it), the first
# frame after navigation, and the busiest frame of each level's script, in headless chromium
# at a phone's size pinned to two cores (taskset -c 0,1, or PD_BENCH_CPUS).
#   scripts/bench-web.sh [LEVELS] [DEVICE_SCALE]   e.g. scripts/bench-web.sh Level1,Level5 3
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
port="${PD_WEB_BENCH_PORT:-8419}"
[ -f "$out/index.html" ] && [ -d "$out/test-tools/node_modules" ] ||
  { echo "run scripts/test-web.sh once first (it builds the page and installs its tools)" >&2; exit 1; }
[ -n "${1:-}" ] || [ -x "$root/build/parcel-dash" ] ||
  { echo "build the desktop game once first (scripts/build.sh): it lists the levels" >&2; exit 1; }
levels="${1:-$("$root/build/parcel-dash" --list-levels --content "$root/content" | paste -sd,)}"
scale="${2:-3}"

total=0
echo "| file | bytes | gzipped |"
echo "| --- | --- | --- |"
for file in index.html index.js index.wasm index.data; do
  bytes=$(stat -c %s "$out/$file")
  zipped=$(gzip -9 -c "$out/$file" | wc -c)
  total=$((total + zipped))
  echo "| $file | $bytes | $zipped |"
done
echo "| all | | $total ($(awk "BEGIN { printf \"%.2f\", $total / 1048576 }") MB) |"
echo

source "$root/web/test/serve-in-background.sh" "$port"
cp "$root/web/test/bench-web.mjs" "$root/web/test/own-processors.mjs" "$out/test-tools/"
taskset -c "${PD_BENCH_CPUS:-0,1}" node "$out/test-tools/bench-web.mjs" "http://127.0.0.1:$port/index.html" "$levels" "$scale"
