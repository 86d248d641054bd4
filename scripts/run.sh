#!/usr/bin/env bash
# Builds the game alone (not the tests and benchmarks) and starts it: in a window when there is a display, otherwise a
# headless demo run. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" parcel-dash >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/parcel-dash" --demo "$@"
fi
exec "$root/build/parcel-dash" "$@"
