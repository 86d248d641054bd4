#!/usr/bin/env bash
# Records a sitting played through the window system: the game runs in a window on a virtual
# display (Xvfb) with wall-clock frames, and xdotool moves the mouse and presses keys as a person
# would, from an actions file (bash, with the helpers below; positions in window pixels).
#
# usage: scripts/record-sitting.sh OUT.jsonl ACTIONS.sh [game options...]
#   e.g. scripts/record-sitting.sh tests/replays/mouse-loss-replay-win.jsonl \
#            tests/replays/sittings/mouse-loss-replay-win.sh
# A line "# options: ..." in the actions file adds its game options (--level Level1).
# Needs: bash scripts/install-deps.sh record
#
# Helpers for the actions file:
#   click X Y             press and release the left button there
#   move X Y              the mouse to there
#   drag X Y DX DY SECONDS [HOLD]  press at X Y, move by DX DY over SECONDS, rest HOLD, release
#   key NAME              a key (Escape, space, Return)
#   pause SECONDS         wall time passing
#   close                 close the window (the game quits as on a window's close button)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 2 ] || { sed -n 2,20p "$0" >&2; exit 2; }
out="$1" actions="$2"
shift 2
game="$root/build/parcel-dash"
[ -x "$game" ] || bash "$root/scripts/build.sh" parcel-dash >/dev/null

display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$game_pid" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

read -ra options <<<"$(sed -n 's/^# options: //p' "$actions")"
SDL_AUDIODRIVER=dummy "$game" --window-size 540x960 --record "$out" "${options[@]}" "$@" &
game_pid=$!
window="$(xdotool search --sync --name 'Parcel Dash' | head -1)"
xdotool windowmove --sync "$window" 0 0
sleep 1

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
move() { xdotool mousemove --window "$window" "$1" "$2"; }
drag() {
  local x="$1" y="$2" dx="$3" dy="$4" seconds="$5" hold="${6:-0}" steps=10
  xdotool mousemove --window "$window" "$x" "$y" mousedown 1
  for i in $(seq $steps); do
    xdotool mousemove --window "$window" $(( x + dx * i / steps )) $(( y + dy * i / steps ))
    sleep "$(awk "BEGIN { print $seconds / $steps }")"
  done
  sleep "$hold"
  xdotool mouseup 1
}
key() { xdotool key --window "$window" "$1"; }
pause() { sleep "$1"; }
# SDL turns the signal into the quit a closed window sends.
close() { kill -TERM "$game_pid"; }

# shellcheck source=/dev/null
source "$actions"
wait "$game_pid"
