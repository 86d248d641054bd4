#!/usr/bin/env bash
# Starts two copies of a saving game on one data folder a moment apart and kills both with SIGKILL,
# N times (default 1000) at random moments, and checks each
# time that the settings file opens with every key from one save.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
kills="${1:-1000}"
[ -x "$root/build/tests/pd_tests" ] || bash "$root/scripts/build.sh"
cmake --build "$root/build" --target pd_tests >/dev/null
PD_SAVE_CRASH_KILLS="$kills" "$root/build/tests/pd_tests" --gtest_filter='SaveCrash.*' --gtest_brief=1
