#!/usr/bin/env bash
# Renders the screenshot set of the game at phone size (540 x 960, one landscape), one image
# per moment, headless through SDL's offscreen driver:
#     scripts/screenshots.sh [OUT_DIR]      (default build/screenshots)
# Each image is a level played by its own play script (content/scripts) up to
# a moment of game time. Run scripts/build.sh once before.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build/screenshots}"
game="$root/build/parcel-dash"
scripts="$root/content/scripts"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# The level's own script, but playing on after its end instead of quitting.
on_after_end() { sed 's/{"do": "quit"}/{"do": "wait", "seconds": 30}/' "$scripts/$1.json" > "$work/$1-on.json"; echo "$work/$1-on.json"; }
# Start the level and touch nothing: the level is lost.
cat > "$work/no-input.json" <<'JSON'
{"steps": [
  {"do": "waitUntil", "object": "UI/Main/Play", "timeout": 5},
  {"do": "wait", "seconds": 0.3},
  {"do": "tap", "object": "UI/Main/Play"},
  {"do": "wait", "seconds": 90}]}
JSON
cat > "$work/idle.json" <<'JSON'
{"steps": [{"do": "wait", "seconds": 30}]}
JSON
# Mid-race the pause button freezes the race under the pause panel.
cat > "$work/pause.json" <<'JSON'
{"steps": [
  {"do": "waitUntil", "object": "UI/Main/Play", "timeout": 5},
  {"do": "tap", "object": "UI/Main/Play"},
  {"do": "wait", "seconds": 4},
  {"do": "tap", "object": "UI/Game/Pause"},
  {"do": "wait", "seconds": 30}]}
JSON
# Eight taps on Magnet: the stock runs out and the resources panel opens over the frozen race.
{
  echo '{"steps": [{"do": "waitUntil", "object": "UI/Main/Play", "timeout": 5},'
  echo '  {"do": "tap", "object": "UI/Main/Play"}, {"do": "wait", "seconds": 2},'
  for _ in 1 2 3 4 5 6 7 8; do echo '  {"do": "tap", "object": "UI/Game/Magnet"}, {"do": "wait", "seconds": 0.1},'; done
  echo '  {"do": "wait", "seconds": 30}]}'
} > "$work/empty-magnet.json"

# name level script seconds [size [safe-area insets: top,right,bottom,left]]
shots=(
  "01-main-screen Level1 $work/idle.json 1.0"
  "02-first-level-hint Level1 $scripts/Level1.json 11.5"
  "03-hit Level1 $scripts/Level1.json 13.55"
  "04-stack-at-stop-gate Level1 $scripts/Level1.json 15.8"
  "05-crossing Level5 $scripts/Level5.json 10.6"
  "06-hole Level4 $scripts/Level4.json 10.8"
  "07-breakable-wall Level7 $scripts/Level7.json 8.1"
  "08-movable-wall Level6 $scripts/Level6.json 18.5"
  "09-cannon-aimed-by-stick Level2 $scripts/Level2.json 7.1"
  "10-finish Level1 $scripts/Level1.json 27.5"
  "11-win-screen Level1 $(on_after_end Level1) 33.5"
  "12-lose-screen Level1 $work/no-input.json 29.0"
  "13-main-screen-names-its-level Level4 $work/idle.json 1.0"
  "14-pause-panel Level2 $work/pause.json 6.0"
  "15-every-level-finished Level12 $(on_after_end Level12) 54.0"
  "16-landscape Level1 $scripts/Level1.json 11.5 960x540"
  "17-resources-over-the-race Level3 $work/empty-magnet.json 5.0"
  "18-cannon-hint Level2 $scripts/Level2.json 7.0"
  "19-tallest-stack Level11 $scripts/Level11.json 25.0"
  "20-landscape-844x390 Level2 $scripts/Level2.json 7.0 844x390"
  "21-win-screen-landscape Level1 $(on_after_end Level1) 33.5 960x540"
  "22-notched-phone Level2 $scripts/Level2.json 7.0 390x844 47,0,34,0"
  "23-notched-phone-landscape Level2 $scripts/Level2.json 7.0 844x390 0,47,21,47"
)

shoot() {
  local name="$1" level="$2" script="$3" seconds="$4" size="${5:-540x960}" insets="${6:-0,0,0,0}"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --window-size "$size" \
    --safe-area "$insets" --level "$level" --data-dir "$work/data-$name" --script "$script" \
    --max-seconds "$seconds" --screenshot "$out/$name.png" > "$work/$name.log" 2>&1 ||
    { echo "$name: failed"; cat "$work/$name.log"; return 1; }
  echo "$out/$name.png"
}
export -f shoot
export game work out
printf '%s\n' "${shots[@]}" | xargs -P 2 -L 1 bash -c 'shoot "$@"' _
