#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing; "web" and
# "web-test" add those of the browser build and of its test.
set -euo pipefail
# Bullet is built from Debian's source package (apt-get source needs dpkg-dev): cmake/Bullet.cmake.
packages=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev dpkg-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core libsqlite3-dev
  nlohmann-json3-dev
  clang-16 libclang-rt-16-dev)  # fuzzers and sanitizer runs (the default clang 14 cannot build us)
# The browser build (scripts/build-web.sh) and its test (scripts/test-web.sh) ask for theirs.
for extra in "$@"; do
  case "$extra" in
    web) packages+=(emscripten dpkg-dev tcl brotli) ;;
    # npm for puppeteer-core, unless the machine's node already brings its own.
    web-test) packages+=(chromium); command -v npm >/dev/null || packages+=(npm) ;;
    # Sittings played through the window system for tests/replays (scripts/record-sitting.sh).
    record) packages+=(xvfb xdotool) ;;
    *) echo "install-deps.sh: unknown package set '$extra'" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
