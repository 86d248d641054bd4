#!/usr/bin/env bash
# Builds and starts the game: in a window when there is a display, otherwise a
# headless demo run. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" >/dev/null
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/parcel-dash" --demo "$@"
fi
exec "$root/build/parcel-dash" "$@"
