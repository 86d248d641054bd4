#!/usr/bin/env bash
# Builds and runs every test, then runs each fuzzer for 5 s on its seed corpus.
#   --sanitize  instead: the whole suite and every shipped level's script in the checked build
#               (clang 16, AddressSanitizer and UndefinedBehaviorSanitizer)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${PD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

if [ "${1:-}" = "--sanitize" ]; then
  bash "$root/scripts/build-sanitize.sh" pd_tests parcel-dash
  # Leaks inside the system's GL and audio drivers are theirs, not ours.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitize/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd "$root/build-sanitize"
  ctest --output-on-failure -j "$jobs"
  ./parcel-dash --check-levels
  exit 0
fi

bash "$root/scripts/build.sh"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
bash "$root/scripts/fuzz.sh" 5
