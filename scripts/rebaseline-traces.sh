#!/usr/bin/env bash
# Re-pins the trace and final transforms of every shipped level (tests/golden/traces) and of every
# recorded sitting (tests/replays, pinned in tests/golden/replays) after a change of behaviour made
# on purpose. Builds the tests first (configuring build/ if needed).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ -f "$root/build/build.ninja" ] || bash "$root/scripts/build.sh" pd_tests >/dev/null
cmake --build "$root/build" -j4 --target pd_tests >/dev/null && rm -f "$root"/tests/golden/traces/*.txt "$root"/tests/golden/replays/*.txt && PD_REBASELINE_TRACES=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$root/build/tests/pd_tests" --gtest_filter='Shipped/PinnedTrace.*:Recorded/PinnedReplay.*' --gtest_brief=1
