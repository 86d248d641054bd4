#!/usr/bin/env bash
# The browser build's test: builds it (scripts/build-web.sh) and the desktop build, serves the
# page on 127.0.0.1, and drives Debian's chromium with puppeteer-core (web/test/test-web.mjs):
# every shipped level's script in one sitting at a phone's size with touch, the outcomes and the
# whole traces checked against the desktop's (the first different line named), a picture of
# each finish in build-web/test-results, and the bad-input pages. PD_REBASELINE_WEB=1 re-pins the browser's own trace hashes (tests/golden/web).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${PD_WEB_TEST_PORT:-8418}"
bash "$root/scripts/install-deps.sh" web web-test
bash "$root/scripts/build-web.sh"
[ -x "$root/build/parcel-dash" ] || bash "$root/scripts/build.sh"

# puppeteer-core only: it never downloads a browser; the one it drives is Debian's.
tools="$root/build-web/test-tools"
mkdir -p "$tools"
cp "$root/web/test/package.json" "$root/web/test/package-lock.json" "$tools/"
if ! cmp -s "$tools/package-lock.json" "$tools/node_modules/.package-lock.json" 2>/dev/null; then
  (cd "$tools" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error >/dev/null)
fi
cp "$root"/web/test/*.mjs "$tools/"
# The trace comparison itself first, on a difference put in by hand.
node --test --test-reporter=dot "$tools/trace-difference.test.mjs"

source "$root/web/test/serve-in-background.sh" "$port"
rm -rf "$root/build-web/test-results"
node "$tools/test-web.mjs" "http://127.0.0.1:$port/index.html" "$root/build/parcel-dash" \
  "$root/content" "$root/build-web/test-results" "$root/tests/golden/web"
