#!/usr/bin/env bash
# Regenerates docs/components.md from the components' field declarations.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/build.sh" >/dev/null
"$root/build/parcel-dash" --component-reference "$root/docs/components.md"
