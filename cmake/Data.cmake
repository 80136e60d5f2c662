# Builds the game's data folder next to the executable: the authored files of
# data/ copied as they are, every SVG of data/art/ rasterised to a PNG at its own
# size, and the bundled font.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(QUENBY_DATA_OUT ${CMAKE_BINARY_DIR}/data)

file(GLOB_RECURSE QUENBY_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data
  ${CMAKE_SOURCE_DIR}/data/*.json ${CMAKE_SOURCE_DIR}/data/*.txt)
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

set(QUENBY_FONT_CANDIDATES
  /usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
foreach(font ${QUENBY_FONT_CANDIDATES})
  if(EXISTS ${font})
    set(QUENBY_FONT ${font})
    break()
  endif()
endforeach()
if(NOT QUENBY_FONT)
  message(FATAL_ERROR "No bundled font found; run scripts/install-deps.sh")
endif()
set(out ${QUENBY_DATA_OUT}/fonts/game.ttf)
add_custom_command(OUTPUT ${out}
  COMMAND ${CMAKE_COMMAND} -E copy ${QUENBY_FONT} ${out} DEPENDS ${QUENBY_FONT} VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${out})

add_custom_target(quenby_data ALL DEPENDS ${QUENBY_DATA_OUTPUTS})
