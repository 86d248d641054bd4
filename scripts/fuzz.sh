#!/usr/bin/env bash
# Runs each libFuzzer harness (tests/fuzz) for SECONDS (default 60) on a seed corpus made from
# content/, in the checked build. `scripts/fuzz.sh 600 Scene Script` runs only those. Inputs
# that crash, hang or leak are kept in build-sanitize/findings/ and make the script fail.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
names=("$@")
[ ${#names[@]} -eq 0 ] && names=(Scene Assets Script Project Stock SettingsFile Wav Options LevelPlay Map Font Recording)
bash "$root/scripts/build-sanitize.sh" fuzzers parcel-dash
out="$root/build-sanitize"
content="$root/content"

# Seeds: the shipped files of each kind, and what the game itself writes.
seed() {
  local name="$1"
  shift
  mkdir -p "$out/corpus/$name"
  for file in "$@"; do [ -f "$file" ] && cp "$file" "$out/corpus/$name/"; done
  return 0
}
seed Scene "$content"/scenes/*.json "$content"/templates/*.json
seed Assets "$content"/materials/*.json "$content"/meshes/*.json "$content"/animators/*.json \
  "$content"/input/*.json
seed Script "$content"/scripts/*.json
seed Recording "$root"/tests/replays/*.jsonl
seed Project "$content"/project.json
seed LevelPlay "$content"/scenes/Level1.json
seed Map "$content"/scenes/Level*.json
seed Wav "$content"/sounds/*.wav
seed Font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
mkdir -p "$out/corpus/Stock" "$out/corpus/Options" "$out/corpus/SettingsFile"
printf '{"Magnet":7,"Shakes":7}' >"$out/corpus/Stock/first-launch"
printf 'null' >"$out/corpus/Stock/none"
printf -- '--headless\0--max-seconds\0005\0--seed\00042\0--frame-time\0000.02' >"$out/corpus/Options/headless"
printf -- '--demo\0--data-dir\0d\0--content\0c\0--trace\0t.jsonl' >"$out/corpus/Options/demo"
if [ ! -f "$out/corpus/SettingsFile/progress.db" ]; then
  data="$(mktemp -d)"
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$out/parcel-dash" --headless --max-seconds 1 \
    --data-dir "$data" --content "$content" >/dev/null 2>&1 || true
  cp "$data/progress.db" "$out/corpus/SettingsFile/progress.db" 2>/dev/null || true
  rm -rf "$data"
fi

mkdir -p "$out/findings"
failed=0
for name in "${names[@]}"; do
  log="$out/findings/$name.log"
  if "$out/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -close_fd_mask=3 \
    -artifact_prefix="$out/findings/$name-" "$out/corpus/$name" >"$log" 2>&1; then
    runs="$(grep -o 'Done [0-9]* runs' "$log" | tail -1 | grep -o '[0-9]*' || echo '?')"
    echo "fuzz_$name: $runs runs in ${seconds} s, no findings ($(ls "$out/corpus/$name" | wc -l) inputs in the corpus)"
  else
    echo "fuzz_$name: FOUND A FAULT, see $log and $out/findings/$name-*"
    grep -m3 -E 'ERROR|SUMMARY' "$log" || true
    failed=1
  fi
done
exit "$failed"
