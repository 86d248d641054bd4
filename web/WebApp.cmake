# The browser build of the game: index.html with its .js, .wasm and .data (the
# content and the fonts, unpacked into the browser's memory file system).
# The browser's window loop and main, in place of the desktop's.
target_sources(pd_app PRIVATE ${CMAKE_SOURCE_DIR}/web/src/BrowserLoop.cpp
  ${CMAKE_SOURCE_DIR}/web/src/GpuFrameTimer.cpp)
target_sources(parcel-dash PRIVATE ${CMAKE_SOURCE_DIR}/web/src/BrowserMain.cpp)
target_compile_definitions(parcel-dash PRIVATE PD_CONTENT_DIR="/content")
set_target_properties(parcel-dash PROPERTIES OUTPUT_NAME index SUFFIX .html)
set(PD_FONT_DIR /usr/share/fonts/truetype/dejavu)
target_link_options(parcel-dash PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=FS -lidbfs.js
  # SDL's audio and main loop call these from JavaScript.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json
  -sMINIFY_HTML=0 "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${PD_FONT_DIR}/DejaVuSans.ttf@${PD_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${PD_FONT_DIR}/DejaVuSans-Bold.ttf@${PD_FONT_DIR}/DejaVuSans-Bold.ttf")
file(GLOB PD_WEB_PAGE CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/page/*.js)
set_property(TARGET parcel-dash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html
             ${PD_WEB_PAGE})
file(GLOB_RECURSE PD_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET parcel-dash APPEND PROPERTY LINK_DEPENDS ${PD_WEB_CONTENT})

# Beside the linked game: icons, manifest, service worker, build version and the compressed
# copies (web/package-build.py). It runs on every build; what is up to date is left alone.
set(PD_GAME_PUBLIC_URL "" CACHE STRING
    "The address the browser build's Share offers; empty: the page's own address")
add_custom_target(web-package ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/web/package-build.py $<TARGET_FILE_DIR:parcel-dash>
          "${PD_GAME_PUBLIC_URL}"
  VERBATIM)
add_dependencies(web-package parcel-dash)
