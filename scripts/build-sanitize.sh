#!/usr/bin/env bash
# Configures and builds the checked build into build-sanitize/: clang 16 with AddressSanitizer,
# UndefinedBehaviorSanitizer and libFuzzer coverage. Builds only the given targets (pd_tests,
# parcel-dash, fuzzers).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
jobs="${PD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-16 -DPD_SANITIZE=ON >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs" --target "$@"
