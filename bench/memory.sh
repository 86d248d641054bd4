#!/usr/bin/env bash
# Peak resident memory of every shipped level played by its own script for 60 s
# of game time, headless and in an offscreen window (unpaced, Mesa's software
# renderer), first on a quiet machine and then on a busy one: as many spinning
# processes as there are processors in CPUS, sharing them with the game.
# usage: bench/memory.sh        CPUS=0,1 (default) the processors used
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
source "$root/bench/shipped-levels.sh"
binary="${BINARY:-$root/build/parcel-dash}"
cpus="${CPUS:-0,1}"
played="${SECONDS_PLAYED:-60}"
work="$(mktemp -d)"
burners=()
cleanup() {
    for pid in "${burners[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
levels="$(shipped_levels)"
peak() {  # mode level -> peak RSS in MB
    local mode="$1" level="$2" data="$work/$1-$2-$RANDOM"
    mkdir -p "$data"
    keep_playing "$root/content/scripts/$level.json" "$data/script.json"
    local args=(--data-dir "$data" --level "$level" --script "$data/script.json"
                --max-seconds "$played")
    if [ "$mode" = headless ]; then args+=(--headless); else args+=(--screenshot "$data/last.png"); fi
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -f %M -o "$data/rss" \
        taskset -c "$cpus" "$binary" "${args[@]}" >/dev/null 2>&1 || true
    tail -n 1 "$data/rss" | awk '{ printf "%.0f", $1 / 1024 }'
}
printf "%-8s %-9s %8s %8s\n" level mode quiet_MB busy_MB
declare -A quiet
for level in $levels; do
    for mode in headless offscreen; do quiet[$level-$mode]="$(peak $mode "$level")"; done
done
IFS=, read -ra list <<<"$cpus"
for cpu in "${list[@]}"; do
    taskset -c "$cpu" sh -c 'while :; do :; done' &
    burners+=($!)
done
for level in $levels; do
    for mode in headless offscreen; do
        printf "%-8s %-9s %8s %8s\n" "$level" "$mode" "${quiet[$level-$mode]}" "$(peak $mode "$level")"
    done
done
