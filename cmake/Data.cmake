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

# The languages: each catalogue (data/locale/<code>.po, gettext's format, which
# translators' tools open) checked and compiled by gettext's own msgfmt into
# <code>.mo, the form the game reads. msgfmt --check refuses a broken entry, a header
# without its fields and a translation whose {0} placeholders differ from the source's.
find_program(MSGFMT msgfmt REQUIRED)
file(GLOB QUENBY_CATALOGUES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/locale/*.po)
set(QUENBY_COMPILED_CATALOGUES)
foreach(po ${QUENBY_CATALOGUES})
  get_filename_component(code ${po} NAME_WE)
  set(out ${QUENBY_DATA_OUT}/locale/${code}.mo)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${QUENBY_DATA_OUT}/locale
    COMMAND ${MSGFMT} --check -o ${out} ${po}
    DEPENDS ${po} VERBATIM)
  list(APPEND QUENBY_COMPILED_CATALOGUES ${out})
endforeach()
list(APPEND QUENBY_DATA_OUTPUTS ${QUENBY_COMPILED_CATALOGUES})

# The scripts the game's font lacks (Japanese, Korean, Chinese) come from Debian's Noto
# Sans CJK (OFL), one face per language so each reads in its own letterforms, cut by
# fonttools to the characters the catalogues use. The same step checks that every text
# of every language has a font with all its characters, naming any that has none.
set(QUENBY_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc)
set(QUENBY_CJK_PACKAGE fonts-noto-cjk)
# Faces of that collection: 0 Japanese, 1 Korean, 2 Simplified Chinese.
set(QUENBY_FONT_SOURCES
  ja=${QUENBY_CJK_FONT}:0 ko=${QUENBY_CJK_FONT}:1 zh-Hans=${QUENBY_CJK_FONT}:2)
if(NOT EXISTS ${QUENBY_CJK_FONT})
  message(FATAL_ERROR "${QUENBY_CJK_FONT} is missing; run scripts/install-deps.sh")
endif()
# Debian's fonttools lives with Debian's Python, which may not be the first python3.
find_program(QUENBY_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND ${QUENBY_FONT_PYTHON} -c "import fontTools.subset"
  RESULT_VARIABLE QUENBY_FONTTOOLS_MISSING OUTPUT_QUIET ERROR_QUIET)
if(QUENBY_FONTTOOLS_MISSING)
  message(FATAL_ERROR "fonttools is missing for ${QUENBY_FONT_PYTHON}; run scripts/install-deps.sh")
endif()
set(QUENBY_CUT_FONTS ${QUENBY_DATA_OUT}/fonts/cjk-ja.otf ${QUENBY_DATA_OUT}/fonts/cjk-ko.otf
  ${QUENBY_DATA_OUT}/fonts/cjk-zh-Hans.otf)
set(QUENBY_SOURCE_ARGS)
foreach(source ${QUENBY_FONT_SOURCES})
  list(APPEND QUENBY_SOURCE_ARGS --source ${source})
endforeach()
add_custom_command(OUTPUT ${QUENBY_CUT_FONTS}
  COMMAND ${QUENBY_FONT_PYTHON} ${CMAKE_SOURCE_DIR}/tools/fonts/cut_fonts.py
    --languages ${CMAKE_SOURCE_DIR}/data/locale/languages.json
    --catalogues ${QUENBY_DATA_OUT}/locale --game-font ${QUENBY_FONT}
    --texts ${CMAKE_SOURCE_DIR}/data/locale/quenby.pot --out ${QUENBY_DATA_OUT}
    ${QUENBY_SOURCE_ARGS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fonts/cut_fonts.py ${CMAKE_SOURCE_DIR}/data/locale/languages.json
    ${CMAKE_SOURCE_DIR}/data/locale/quenby.pot ${QUENBY_COMPILED_CATALOGUES} ${QUENBY_FONT}
    ${QUENBY_CJK_FONT}
  VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${QUENBY_CUT_FONTS})
set(out ${QUENBY_DATA_OUT}/fonts/cjk.copyright)
add_custom_command(OUTPUT ${out}
  COMMAND ${CMAKE_COMMAND} -E copy /usr/share/doc/${QUENBY_CJK_PACKAGE}/copyright ${out}
  DEPENDS /usr/share/doc/${QUENBY_CJK_PACKAGE}/copyright VERBATIM)
list(APPEND QUENBY_DATA_OUTPUTS ${out})

include(${CMAKE_CURRENT_LIST_DIR}/Sounds.cmake)

add_custom_target(quenby_data ALL DEPENDS ${QUENBY_DATA_OUTPUTS})
