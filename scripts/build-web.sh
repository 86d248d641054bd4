#!/usr/bin/env bash
# Builds the browser version into build-web/: index.html, index.js, index.wasm and
# index.data (the content and fonts), with the icons, manifest and service worker that make it
# an installable, offline game, and gzip and brotli copies of each (web/package-build.py).
# PD_GAME_PUBLIC_URL=https://... sets the address Share offers (else the page's own). Bullet,
# SDL2 and SQLite come from Debian's source packages (scripts/fetch-sources.sh). SDL2 and SQLite
# are built once for wasm into build-web/deps, so later builds only rebuild the game; Bullet is
# built with the game, as on the desktop (cmake/Bullet.cmake), from the same source and flags.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$root/build-web"
deps="$out/deps"
jobs="${PD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
bash "$root/scripts/install-deps.sh" web
# Debian's emscripten finds the JavaScript modules it optimises with here.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="${EM_CACHE:-/usr/share/emscripten/cache}"
flags="-O2 -DNDEBUG"
mkdir -p "$deps/src" "$deps/lib" "$deps/include"

source_dir() { find "$deps/src" -maxdepth 1 -type d -name "$1-*" | head -n1; }

build_sdl() {
  [ -f "$deps/lib/libSDL2.a" ] && return 0
  local work="$deps/build/sdl"
  # Only what the game uses: no threads (they would need cross-origin isolation), no renderer.
  emcmake cmake -S "$(source_dir libsdl2)" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$flags" -DCMAKE_INSTALL_PREFIX="$deps/sdl" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON \
    -DSDL_THREADS=OFF -DSDL_RENDER=OFF -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF \
    -DSDL_LOCALE=OFF -DSDL_HIDAPI=OFF -DSDL_FILESYSTEM=OFF -DSDL_MISC=OFF -DSDL_DISKAUDIO=OFF \
    >"$work.log" 2>&1 || { cat "$work.log"; return 1; }
  cmake --build "$work" -j "$jobs" --target install >>"$work.log" 2>&1 || { tail -n 40 "$work.log"; return 1; }
  rm -rf "$deps/include/SDL2" && cp -r "$deps/sdl/include/SDL2" "$deps/include/SDL2"
  cp "$deps/sdl/lib/libSDL2.a" "$deps/lib/libSDL2.a"
}

build_sqlite() {
  [ -f "$deps/lib/libsqlite3.a" ] && return 0
  local work="$deps/build/sqlite"
  mkdir -p "$work"
  # The one-file amalgamation is made by the host's tools, then compiled for wasm.
  (cd "$work" && "$(source_dir sqlite3)/configure" --disable-tcl --disable-readline \
    >configure.log 2>&1 && make -j "$jobs" sqlite3.c >make.log 2>&1)
  emcc $flags -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0 \
    -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE \
    -c "$work/sqlite3.c" -o "$work/sqlite3.o"
  emar rcs "$deps/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/sqlite3.h" "$deps/include/"
}

# Header-only libraries in folders of their own: /usr/include stays off the wasm compiler's path.
copy_headers() {
  [ -d "$deps/include/nlohmann" ] || cp -r /usr/include/nlohmann "$deps/include/nlohmann"
  mkdir -p "$deps/include/stb"
  cp -u /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h "$deps/include/stb/"
}

bash "$root/scripts/fetch-sources.sh" "$deps/src" bullet libsdl2 sqlite3
build_sqlite &
sqlite=$!
build_sdl
wait "$sqlite"
copy_headers

emcmake cmake -S "$root" -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="$flags" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O2" \
  -DPD_WEB_DEPS="$deps" -DPD_BULLET_SOURCE="$(source_dir bullet)" \
  -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" -DPD_GAME_PUBLIC_URL="${PD_GAME_PUBLIC_URL:-}" >/dev/null
cmake --build "$out/cmake" -j "$jobs"
echo "browser build in $out (serve it with scripts/serve-web.sh)"
