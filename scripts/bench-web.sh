#!/usr/bin/env bash
# Measures the browser build: its download (raw, and as the server sends it: the build's gzip
# and brotli copies), how long a cold load takes on throttled phone networks until the title
# shows and until the first frame (and the second visit's, from the service worker's cache),
# and the busiest frame of each level's script, in headless chromium at a phone's size pinned to
# two cores (taskset -c 0,1, or PD_BENCH_CPUS).
#   scripts/bench-web.sh [LEVELS] [DEVICE_SCALE]   e.g. scripts/bench-web.sh Level1,Level5 3
#   scripts/bench-web.sh none                      the download and the loading only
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

echo "| file | bytes | gzip | brotli |"
echo "| --- | --- | --- | --- |"
raw=0 gz=0 br=0
for file in index.html index.js index.wasm index.data sw.js manifest.webmanifest icon-192.png \
  icon-512.png icon-maskable-512.png; do
  bytes=$(stat -c %s "$out/$file")
  # The icons go as they are: PNG is compressed already.
  zipped=$(stat -c %s "$out/$file.gz" 2>/dev/null || echo "$bytes")
  brotli=$(stat -c %s "$out/$file.br" 2>/dev/null || echo "$zipped")
  raw=$((raw + bytes)) gz=$((gz + zipped)) br=$((br + brotli))
  echo "| $file | $bytes | $zipped | $brotli |"
done
mb() { awk "BEGIN { printf \"%.2f MB\", $1 / 1048576 }"; }
echo "| all | $raw ($(mb $raw)) | $gz ($(mb $gz)) | $br ($(mb $br)) |"
echo

source "$root/web/test/serve-in-background.sh" "$port"
cp "$root"/web/test/*.mjs "$out/test-tools/"
cpus="${PD_BENCH_CPUS:-0,1}"
taskset -c "$cpus" node "$out/test-tools/bench-load.mjs" "http://127.0.0.1:$port/index.html" "${PD_BENCH_LOAD_RUNS:-3}"
echo
[ "$levels" = none ] && exit 0
taskset -c "$cpus" node "$out/test-tools/bench-web.mjs" "http://127.0.0.1:$port/index.html" "$levels" "$scale"
