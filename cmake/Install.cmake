# Install rules and the Debian package. The desktop files follow the freedesktop.org layout
# so menus and software centres find the panel; their names carry the application ID.
include(GNUInstallDirs)

set(K8055_APP_ID de.skendra.k8055panel)
set(K8055_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS k8055panel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${K8055_PACKAGING_DIR}/${K8055_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${K8055_PACKAGING_DIR}/${K8055_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${K8055_PACKAGING_DIR}/${K8055_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k8055panel)
set(CPACK_PACKAGE_VENDOR "Skendra")
set(CPACK_PACKAGE_CONTACT
    "Skendra K8055 maintainers <maintainers@users.noreply.c-seed-43362455.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "Skendra K8055 is a small window with German captions from which you connect
the K8055 USB interface board, switch its eight output lights one by one or in
patterns, run a random light show and play a two-player paddle game steered
with the board's five inputs. The board's driver library, libk8055d.so, is not
part of this package.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# dpkg-shlibdeps adds the libraries the program links (Qt 6, the C++ runtime). The rest is
# loaded at run time and invisible to it: the xcb platform plugin, the SVG plugin that draws
# the window icon, and the Liberation fonts the captions are measured for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins, libqt6svg6")
include(CPack)
