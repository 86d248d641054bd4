#!/usr/bin/env bash
# Regenerates docs/components.md from the components' field declarations, and
# docs/maps/LEVEL.png, the map of every level of the list.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" >/dev/null
"$root/build/parcel-dash" --component-reference "$root/docs/components.md"
rm -rf "$root/docs/maps" && mkdir -p "$root/docs/maps"
for level in $("$root/build/parcel-dash" --list-levels); do
  "$root/build/parcel-dash" --map "$level" --out "$root/docs/maps/$level.png"
done
