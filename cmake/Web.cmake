# The browser build (emcmake): the same game and engine, linked against SDL2 and its
# satellites built for WebAssembly (scripts/web-deps.sh), run by the page's animation
# frames. The site folder is what a web server serves:
#   index.html       the page (web/index.html)
#   quenby.js/.wasm  the game
#   quenby-title.js  the loader of what the title needs of the data folder (mounted at /data)
#   quenby-later.js  the rest of it, loaded while the title shows
#   quenby-font-*.js the fonts of some languages, with the title where the browser asks for one
#   sw.js, manifest.webmanifest, icon-*.png   the installed and offline page
# each with .br and .gz beside it (web/build-site.mjs).

# The web libraries are static builds, whose packages name their targets "-static".
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

# Native wasm exceptions (the data reader catches JSON errors) and wasm SIMD for the
# bullet loops' vector code; every target of ours takes its flags from quenby_warnings.
target_compile_options(quenby_warnings INTERFACE -fwasm-exceptions -msimd128)
target_link_options(quenby_warnings INTERFACE -fwasm-exceptions)
# Small before fast: a phone on a mobile network downloads the whole game before its first
# frame, and the frame itself costs little (the last -O given wins over the build type's).
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  target_compile_options(quenby_warnings INTERFACE -Oz)
  target_link_options(quenby_warnings INTERFACE -Oz)
endif()

file(GLOB QUENBY_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS src/engine/backend/web/*.cpp)
target_sources(quenby_sdl PRIVATE ${QUENBY_WEB_BACKEND_SOURCES})

set(QUENBY_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(quenby src/app/web/WebMain.cpp)
target_link_libraries(quenby PRIVATE quenby_app)
set_target_properties(quenby PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${QUENBY_SITE})
set(QUENBY_PRE_JS ${CMAKE_SOURCE_DIR}/web/quenby-pre.js)
set(QUENBY_WEB_JS_FUNCS ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${QUENBY_WEB_JS_FUNCS} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
target_link_options(quenby PRIVATE
  -sENVIRONMENT=web
  # Our own SDL2, not emscripten's built-in SDL 1 emulation.
  -sUSE_SDL=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sFORCE_FILESYSTEM=1 -lidbfs.js
  # SDL's audio and its resume after the first touch call these from its inline JS (read
  # from a file: their names start with a dollar sign, which make and the shell would eat).
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${QUENBY_WEB_JS_FUNCS}
  "-sEXPORTED_FUNCTIONS=['_main','_quenby_state_json','_quenby_set_safe_area','_quenby_frame_figures','_quenby_prefs_merge','_quenby_prefs_synced','_quenby_data_arrived','_quenby_field_aspect']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString']"
  # emcc would shorten the names the page and the pre-js share.
  -sMINIFY_HTML=0
  --pre-js ${QUENBY_PRE_JS})
set_property(TARGET quenby APPEND PROPERTY LINK_DEPENDS ${QUENBY_PRE_JS})

# The data folder comes from a desktop build of the same tree (scripts/web.sh makes one):
# its sounds are made by a tool that runs on this machine, not in a browser. The desktop
# game also says which pictures the title and a first round draw (--pictures-used): those
# come with the first download, the rest while the title shows.
if(NOT QUENBY_WEB_DATA_DIR OR NOT EXISTS ${QUENBY_WEB_DATA_DIR}/levels.json)
  message(FATAL_ERROR "QUENBY_WEB_DATA_DIR must name a built data folder (scripts/web.sh sets it)")
endif()
if(NOT QUENBY_WEB_DESKTOP OR NOT EXISTS ${QUENBY_WEB_DESKTOP})
  message(FATAL_ERROR "QUENBY_WEB_DESKTOP must name the desktop game of the same tree (scripts/web.sh sets it)")
endif()
set(QUENBY_DATA_OUT ${QUENBY_WEB_DATA_DIR})
file(GLOB_RECURSE QUENBY_DATA_OUTPUTS CONFIGURE_DEPENDS ${QUENBY_DATA_OUT}/*)

find_program(PYTHON3 python3 REQUIRED)
find_program(NODE node REQUIRED)
set(QUENBY_FILE_PACKAGER ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py)
set(QUENBY_PICTURES_USED ${CMAKE_BINARY_DIR}/pictures-used.txt)
set(QUENBY_TRACE_SCRIPT ${CMAKE_SOURCE_DIR}/web/first-round.script)
add_custom_command(OUTPUT ${QUENBY_PICTURES_USED}
  # The page checks the later files only by their names: they are all checked here.
  COMMAND ${QUENBY_WEB_DESKTOP} --check-data --data ${QUENBY_DATA_OUT}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/trace-prefs
  COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
          SDL_RENDER_DRIVER=software ${QUENBY_WEB_DESKTOP} --data ${QUENBY_DATA_OUT}
          --prefs ${CMAKE_BINARY_DIR}/trace-prefs --script ${QUENBY_TRACE_SCRIPT}
          --pictures-used ${QUENBY_PICTURES_USED} --log ${CMAKE_BINARY_DIR}/trace.log
  DEPENDS ${QUENBY_DATA_OUTPUTS} ${QUENBY_TRACE_SCRIPT} ${QUENBY_WEB_DESKTOP} VERBATIM)

set(QUENBY_SITE_SOURCES ${CMAKE_SOURCE_DIR}/web/build-site.mjs ${CMAKE_SOURCE_DIR}/web/index.html
  ${CMAKE_SOURCE_DIR}/web/cut-game-font.py ${CMAKE_SOURCE_DIR}/tools/fonts/cut_fonts.py
  ${CMAKE_SOURCE_DIR}/data/locale/quenby.pot
  ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/web/manifest.webmanifest
  ${CMAKE_SOURCE_DIR}/data/art/quenby_icon.svg)
add_custom_command(OUTPUT ${QUENBY_SITE}/index.html ${QUENBY_SITE}/sw.js
  COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/web/build-site.mjs --site ${QUENBY_SITE}
          --data ${QUENBY_DATA_OUT} --pictures ${QUENBY_PICTURES_USED}
          --packager ${QUENBY_FILE_PACKAGER} --icon ${CMAKE_SOURCE_DIR}/data/art/quenby_icon.svg
  DEPENDS quenby ${QUENBY_PICTURES_USED} ${QUENBY_DATA_OUTPUTS} ${QUENBY_SITE_SOURCES} VERBATIM)
add_custom_target(quenby_site ALL DEPENDS ${QUENBY_SITE}/index.html ${QUENBY_SITE}/sw.js)
