#!/usr/bin/env bash
# Regenerates docs/components.md from the components' field declarations, and
# docs/maps/LEVEL.png, the map of every level of the list, and the level ramp
# (docs/levels.md and docs/ramp.svg) from the full level check.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" >/dev/null
"$root/build/parcel-dash" --component-reference "$root/docs/components.md"
rm -rf "$root/docs/maps" && mkdir -p "$root/docs/maps"
for level in $("$root/build/parcel-dash" --list-levels); do
  "$root/build/parcel-dash" --map "$level" --out "$root/docs/maps/$level.png"
done
# The ramp: every level's windows in full (a few minutes), then the table in
# docs/levels.md and the plot docs/ramp.svg.
"$root/build/parcel-dash" --check-levels --json >"$root/build/ramp.json"
python3 "$root/scripts/ramp-docs.py" "$root/build/ramp.json" "$root/docs/levels.md" "$root/docs/ramp.svg"
