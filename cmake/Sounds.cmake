# The game's sounds and music are made by the build from the recipes in tools/sounds/,
# the way the art is rasterised from its SVG sources: quenby-soundgen writes every sound
# file (WAV, or Ogg Vorbis through Debian's libvorbisenc) into the data folder's sounds/
# and an index.txt listing each with its length and levels.
#
# A cross build cannot run what it compiles: it names a generator built for this machine
# with -DQUENBY_SOUNDGEN=/path/to/quenby-soundgen, and needs no Vorbis library of its own.
set(QUENBY_SOUNDGEN "" CACHE FILEPATH
    "A quenby-soundgen built for the build machine, run instead of building one")
if(NOT CMAKE_CROSSCOMPILING)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET ogg vorbis vorbisenc vorbisfile)
  # The writers on their own, so the tests can encode a sound and decode it back.
  add_library(quenby_soundfile STATIC ${CMAKE_SOURCE_DIR}/tools/sounds/SoundFile.cpp
                                      ${CMAKE_SOURCE_DIR}/tools/sounds/OggFile.cpp)
  target_include_directories(quenby_soundfile PUBLIC ${CMAKE_SOURCE_DIR}/tools)
  target_link_libraries(quenby_soundfile PUBLIC PkgConfig::VORBIS PRIVATE quenby_warnings)
  # Optimised in every build type: unoptimised, the music alone takes seconds to render.
  target_compile_options(quenby_soundfile PRIVATE -O2)
endif()
if(QUENBY_SOUNDGEN)
  set(QUENBY_SOUNDGEN_RUN ${QUENBY_SOUNDGEN})
elseif(CMAKE_CROSSCOMPILING)
  message(FATAL_ERROR "A cross build cannot run the sound generator it compiles: build one "
                      "for this machine and name it with -DQUENBY_SOUNDGEN=path/to/quenby-soundgen")
else()
  file(GLOB QUENBY_SOUNDGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/sounds/*.cpp)
  list(FILTER QUENBY_SOUNDGEN_SOURCES EXCLUDE REGEX "/(SoundFile|OggFile)\\.cpp$")
  add_executable(quenby-soundgen ${QUENBY_SOUNDGEN_SOURCES})
  target_link_libraries(quenby-soundgen PRIVATE quenby_soundfile quenby_warnings)
  target_compile_options(quenby-soundgen PRIVATE -O2)
  set(QUENBY_SOUNDGEN_RUN quenby-soundgen)
endif()

# The folder is the generator's alone: it is emptied first, so a sound that changed its
# format leaves no stale file behind to be installed or downloaded.
set(QUENBY_SOUNDS_INDEX ${QUENBY_DATA_OUT}/sounds/index.txt)
add_custom_command(OUTPUT ${QUENBY_SOUNDS_INDEX}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUENBY_DATA_OUT}/sounds
  COMMAND ${QUENBY_SOUNDGEN_RUN} ${QUENBY_DATA_OUT}/sounds
  DEPENDS ${QUENBY_SOUNDGEN_RUN}
  COMMENT "Making the sounds and music" VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${QUENBY_SOUNDS_INDEX})
