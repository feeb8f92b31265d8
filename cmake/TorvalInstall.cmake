# Installing the program (cmake --install) and its Debian package (cpack).
#   bin/torval, bin/torval-cli
#   lib/<arch>/torval/torval-browser.so    the links page's browser, loaded on demand
#   share/torval/Data/                     the shipped data, built fresh (no one's own data)
#   share/torval/quellen/                  the sources each user's data are built from, with STAND
#   share/torval/ERNAEHRUNG.qch            the help
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1, share/doc/torval
include(GNUInstallDirs)

set(TORVAL_APP_ID de.torval.ernaehrungsberater)
set(TORVAL_DIST ${CMAKE_SOURCE_DIR}/dist)
set(TORVAL_STAGE ${CMAKE_BINARY_DIR}/install-stage)

# The shipped data as a fresh installation has them: built into a folder of
# its own, so that nothing a developer entered in build/Data is packaged.
file(GLOB_RECURSE TORVAL_DATA_SOURCES_FOR_STAGE CONFIGURE_DEPENDS ${TORVAL_DATA_SOURCE_DIR}/*)
add_custom_command(
  OUTPUT ${TORVAL_STAGE}/Data/.stamp ${TORVAL_STAGE}/STAND
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${TORVAL_STAGE}/Data
  COMMAND torval-datagen ${TORVAL_DATA_SOURCE_DIR} ${TORVAL_STAGE}/Data
  COMMAND ${CMAKE_COMMAND} -E touch ${TORVAL_STAGE}/Data/.stamp
  COMMAND ${CMAKE_COMMAND} -DSOURCES=${TORVAL_DATA_SOURCE_DIR} -DOUT=${TORVAL_STAGE}/STAND
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/TorvalSourcesStamp.cmake
  DEPENDS torval-datagen ${TORVAL_DATA_SOURCES_FOR_STAGE} ${CMAKE_SOURCE_DIR}/cmake/TorvalSourcesStamp.cmake
  COMMENT "Building the shipped data for installation"
  VERBATIM)

# Icons in the sizes of the hicolor theme, drawn from our SVG.
find_program(TORVAL_RSVG rsvg-convert REQUIRED)
set(TORVAL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(TORVAL_ICON_OUTPUTS)
foreach(size ${TORVAL_ICON_SIZES})
  set(png ${TORVAL_STAGE}/icons/${size}/${TORVAL_APP_ID}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVAL_STAGE}/icons/${size}
    COMMAND ${TORVAL_RSVG} -w ${size} -h ${size} ${TORVAL_DIST}/icons/${TORVAL_APP_ID}.svg -o ${png}
    DEPENDS ${TORVAL_DIST}/icons/${TORVAL_APP_ID}.svg
    VERBATIM)
  list(APPEND TORVAL_ICON_OUTPUTS ${png})
endforeach()

# Manual pages and the package's changelog, compressed as Debian wants them.
set(TORVAL_GZ_OUTPUTS)
foreach(src man/torval.1 man/torval-cli.1 debian/changelog)
  get_filename_component(name ${src} NAME)
  set(gz ${TORVAL_STAGE}/gz/${name}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TORVAL_STAGE}/gz
    COMMAND sh -c "gzip -9nc '${TORVAL_DIST}/${src}' > '${gz}'"
    DEPENDS ${TORVAL_DIST}/${src}
    VERBATIM)
  list(APPEND TORVAL_GZ_OUTPUTS ${gz})
endforeach()

add_custom_target(torval_install_stage ALL
  DEPENDS ${TORVAL_STAGE}/Data/.stamp ${TORVAL_STAGE}/STAND ${TORVAL_ICON_OUTPUTS} ${TORVAL_GZ_OUTPUTS})

install(TARGETS torval torval-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS torval-browser LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/torval)
install(DIRECTORY ${TORVAL_STAGE}/Data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torval/Data
        PATTERN ".stamp" EXCLUDE PATTERN "*-wal" EXCLUDE PATTERN "*-shm" EXCLUDE)
install(DIRECTORY ${TORVAL_DATA_SOURCE_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/torval/quellen)
install(FILES ${TORVAL_STAGE}/STAND DESTINATION ${CMAKE_INSTALL_DATADIR}/torval/quellen)
install(FILES ${TORVAL_HELP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/torval)
install(FILES ${TORVAL_DIST}/${TORVAL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TORVAL_DIST}/${TORVAL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${TORVAL_DIST}/icons/${TORVAL_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size ${TORVAL_ICON_SIZES})
  install(FILES ${TORVAL_STAGE}/icons/${size}/${TORVAL_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TORVAL_STAGE}/gz/torval.1.gz ${TORVAL_STAGE}/gz/torval-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${TORVAL_DIST}/debian/copyright ${TORVAL_STAGE}/gz/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: cpack -G DEB in the build folder (scripts/package.sh).
set(CPACK_PACKAGE_NAME torval)
set(CPACK_PACKAGE_VENDOR TORVAL)
set(CPACK_PACKAGE_CONTACT "TORVAL <torval@users.noreply.torval.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ernährungsberater: Nährwerte, Tagesanalysen, Energiebedarf")
set(CPACK_PACKAGE_DESCRIPTION
    "Der TORVAL Ernährungsberater zeigt die Nährwerte von über 2.500 Lebensmitteln\nund Gerichten, wertet die Lebensmittel eines Tages gegen die Referenzwerte\nvon 20 Personengruppen aus, berechnet den Energiebedarf und verwaltet Rezepte.\nMit Textverarbeitung, Druck, Artikeln und Hilfe auf Deutsch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not tell: the help's database driver (a Qt plugin)
# and the German texts of the standard dialogs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "tango-icon-theme, qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_GENERATOR DEB)
include(CPack)
