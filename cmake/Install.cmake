# What `cmake --install` lays out, the usual way of a Linux game: the executable in bin/,
# its data under share/quenby/, a desktop entry, AppStream metadata, hicolor icons drawn
# from the one SVG the window icon comes from, and the licences under share/doc/quenby/.
include(GNUInstallDirs)
set(QUENBY_APP_ID com.orvane.Quenby)
# The day the project version was released; change the two together.
set(QUENBY_RELEASE_DATE 2026-12-23)
set(QUENBY_INSTALL_DATA ${CMAKE_INSTALL_DATADIR}/quenby/data)
set(QUENBY_INSTALL_DOC ${CMAKE_INSTALL_DATAROOTDIR}/doc/quenby)

# The game finds installed data from its own folder, so a prefix can be moved after install.
file(RELATIVE_PATH QUENBY_DATA_FROM_EXE ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/quenby/data)
target_compile_definitions(quenby PRIVATE QUENBY_VERSION="${PROJECT_VERSION}"
                                          QUENBY_DATA_FROM_EXE="${QUENBY_DATA_FROM_EXE}")

install(TARGETS quenby RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUENBY_DATA_OUT}/ DESTINATION ${QUENBY_INSTALL_DATA})

install(FILES packaging/linux/${QUENBY_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/linux/${QUENBY_APP_ID}.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${QUENBY_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${QUENBY_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(QUENBY_ICON_SVG ${CMAKE_SOURCE_DIR}/data/art/quenby_icon.svg)
set(QUENBY_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(QUENBY_ICONS)
foreach(size ${QUENBY_ICON_SIZES})
  set(dir ${CMAKE_BINARY_DIR}/icons/${size}x${size}/apps)
  add_custom_command(OUTPUT ${dir}/${QUENBY_APP_ID}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${QUENBY_ICON_SVG} -o ${dir}/${QUENBY_APP_ID}.png
    DEPENDS ${QUENBY_ICON_SVG} VERBATIM)
  list(APPEND QUENBY_ICONS ${dir}/${QUENBY_APP_ID}.png)
endforeach()
add_custom_target(quenby_icons ALL DEPENDS ${QUENBY_ICONS})
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
install(FILES ${QUENBY_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${QUENBY_APP_ID}.svg)

install(FILES LICENSE DESTINATION ${QUENBY_INSTALL_DOC})
install(FILES ${QUENBY_FONT_LICENSE} DESTINATION ${QUENBY_INSTALL_DOC}
        RENAME ${QUENBY_FONT_PACKAGE}.copyright)
install(FILES /usr/share/doc/${QUENBY_CJK_PACKAGE}/copyright DESTINATION ${QUENBY_INSTALL_DOC}
        RENAME ${QUENBY_CJK_PACKAGE}.copyright)

if(QUENBY_TESTS)
  # The installed game, checked from a temporary prefix the way a packager would.
  string(REPLACE ";" " " sizes "${QUENBY_ICON_SIZES}")
  add_test(NAME Install.GivesTheUsualLayoutThatValidatesAndStarts
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/run.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_VERSION} ${QUENBY_APP_ID} "${sizes}")
  set_tests_properties(Install.GivesTheUsualLayoutThatValidatesAndStarts PROPERTIES TIMEOUT 300)
endif()
