# The libraries of the browser build, as scripts/build-web.sh leaves them in
# PD_WEB_DEPS: SDL2 and SQLite built for wasm from Debian's sources (Bullet is built
# with the game, as on the desktop: cmake/Bullet.cmake), and
# the header-only nlohmann-json and stb in folders of their own (the host's
# /usr/include must stay off the browser compiler's path). They take the names
# the desktop build finds, so the targets below are written once for both.
if(NOT PD_WEB_DEPS)
  message(FATAL_ERROR "PD_WEB_DEPS is not set: build the browser version with scripts/build-web.sh")
endif()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${PD_WEB_DEPS}/include)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${PD_WEB_DEPS}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${PD_WEB_DEPS}/include)

add_library(PkgConfig::SDL2 STATIC IMPORTED)
# Not a system folder: it must come before emscripten's own old SDL headers.
set_target_properties(PkgConfig::SDL2 PROPERTIES IMPORTED_LOCATION ${PD_WEB_DEPS}/lib/libSDL2.a
  INTERFACE_INCLUDE_DIRECTORIES ${PD_WEB_DEPS}/include/SDL2 SYSTEM FALSE)

# WebGL 2 needs no loader: emscripten's GL library is linked by default.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
# No threads in the browser build: they would need cross-origin isolation headers.
add_library(Threads::Threads INTERFACE IMPORTED)

set(PD_STB_INCLUDE_DIR ${PD_WEB_DEPS}/include/stb)

# EM_ASM blocks name their arguments $0, $1 ...; the older compiler warns of the
# coroutine library the shim in engine/time picks for it.
list(APPEND PD_WARNINGS -Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments
  -Wno-deprecated-experimental-coroutine)
