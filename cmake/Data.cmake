# Builds the game's data folder next to the executable: the authored files of
# data/ copied as they are, every SVG of data/art/ rasterised to a PNG at its own
# size, the bundled font with its licence, and the sounds made by tools/sounds
# (Sounds.cmake).
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(QUENBY_DATA_OUT ${CMAKE_BINARY_DIR}/data)

file(GLOB_RECURSE QUENBY_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data
  ${CMAKE_SOURCE_DIR}/data/*.json ${CMAKE_SOURCE_DIR}/data/*.txt
  ${CMAKE_SOURCE_DIR}/data/*.wav ${CMAKE_SOURCE_DIR}/data/*.ogg)
# sounds/ is the generator's alone (Sounds.cmake empties it).
list(FILTER QUENBY_DATA_FILES EXCLUDE REGEX "^sounds/")
set(QUENBY_DATA_OUTPUTS)
foreach(rel ${QUENBY_DATA_FILES})
  set(out ${QUENBY_DATA_OUT}/${rel})
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/${rel} ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${rel} VERBATIM)
  list(APPEND QUENBY_DATA_OUTPUTS ${out})
endforeach()

file(GLOB QUENBY_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/*.svg)
foreach(svg ${QUENBY_ART_SOURCES})
  get_filename_component(name ${svg} NAME_WE)
  set(out ${QUENBY_DATA_OUT}/art/${name}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENBY_DATA_OUT}/art
    COMMAND ${RSVG_CONVERT} ${svg} -o ${out}
    DEPENDS ${svg} VERBATIM)
  list(APPEND QUENBY_DATA_OUTPUTS ${out})
endforeach()

# Each candidate font with the Debian package it comes from: that package's copyright
# file holds the font's licence, which travels with the font wherever the data goes.
set(QUENBY_FONT_CANDIDATES
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf fonts-comfortaa
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf fonts-dejavu-core)
while(QUENBY_FONT_CANDIDATES)
  list(POP_FRONT QUENBY_FONT_CANDIDATES font package)
  if(EXISTS ${font})
    set(QUENBY_FONT ${font})
    set(QUENBY_FONT_PACKAGE ${package})
    set(QUENBY_FONT_LICENSE /usr/share/doc/${package}/copyright)
    break()
  endif()
endwhile()
if(NOT QUENBY_FONT)
  message(FATAL_ERROR "No bundled font found; run scripts/install-deps.sh")
endif()
if(NOT EXISTS ${QUENBY_FONT_LICENSE})
  message(FATAL_ERROR "The licence of ${QUENBY_FONT} is missing: expected ${QUENBY_FONT_LICENSE} "
                      "(reinstall ${QUENBY_FONT_PACKAGE})")
endif()
set(out ${QUENBY_DATA_OUT}/fonts/game.ttf)
add_custom_command(OUTPUT ${out}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENBY_FONT} ${out} DEPENDS ${QUENBY_FONT} VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${out})
set(out ${QUENBY_DATA_OUT}/fonts/game.ttf.copyright)
add_custom_command(OUTPUT ${out}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENBY_FONT_LICENSE} ${out}
  DEPENDS ${QUENBY_FONT_LICENSE} VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${out})

include(${CMAKE_CURRENT_LIST_DIR}/Sounds.cmake)

add_custom_target(quenby_data ALL DEPENDS ${QUENBY_DATA_OUTPUTS})
