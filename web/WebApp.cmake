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
set_property(TARGET parcel-dash APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/shell.html)
file(GLOB_RECURSE PD_WEB_CONTENT CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set_property(TARGET parcel-dash APPEND PROPERTY LINK_DEPENDS ${PD_WEB_CONTENT})
