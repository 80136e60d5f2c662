# The game's sounds and music are made by the build from the recipes in tools/sounds/,
# the way the art is rasterised from its SVG sources: quenby-soundgen writes every WAV
# file into the data folder's sounds/ and an index.txt listing each with its levels.
#
# A cross build (the browser's) cannot run what it compiles: it names a generator built
# for this machine with -DQUENBY_SOUNDGEN=/path/to/quenby-soundgen.
set(QUENBY_SOUNDGEN "" CACHE FILEPATH
    "A quenby-soundgen built for the build machine, run instead of building one")
if(QUENBY_SOUNDGEN)
  set(QUENBY_SOUNDGEN_RUN ${QUENBY_SOUNDGEN})
else()
  file(GLOB QUENBY_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sounds/*.cpp)
  add_executable(quenby-soundgen ${QUENBY_SOUNDGEN_SOURCES})
  target_link_libraries(quenby-soundgen PRIVATE quenby_warnings)
  # Optimised in every build type: unoptimised, the music alone takes seconds to render.
  target_compile_options(quenby-soundgen PRIVATE -O2)
  set(QUENBY_SOUNDGEN_RUN quenby-soundgen)
endif()

set(QUENBY_SOUNDS_INDEX ${QUENBY_DATA_OUT}/sounds/index.txt)
add_custom_command(OUTPUT ${QUENBY_SOUNDS_INDEX}
  COMMAND ${QUENBY_SOUNDGEN_RUN} ${QUENBY_DATA_OUT}/sounds
  DEPENDS ${QUENBY_SOUNDGEN_RUN}
  COMMENT "Making the sounds and music" VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${QUENBY_SOUNDS_INDEX})
