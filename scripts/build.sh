#!/usr/bin/env bash
# Configures and builds everything (game, tests, benchmarks) into build/, or only the targets
# named as arguments (scripts/run.sh builds only parcel-dash).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs" ${1:+--target "$@"}
