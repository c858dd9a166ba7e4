# Install rules and the Debian package. The desktop files follow the freedesktop.org layout
# so menus and software centres find the panel; their names carry the application ID.
include(GNUInstallDirs)

set(K8055_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

install(TARGETS k8055panel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The desktop entry and the AppStream file take the title and the desktop id from the top
# CMakeLists.txt.
configure_file(${K8055_PACKAGING_DIR}/${K8055_APP_ID}.desktop.in
               ${PROJECT_BINARY_DIR}/${K8055_APP_ID}.desktop @ONLY)
# The developer's id in the AppStream file: the desktop id's reverse domain.
string(REGEX REPLACE "\\.[^.]*$" "" K8055_DEVELOPER_ID "${K8055_APP_ID}")
configure_file(${K8055_PACKAGING_DIR}/${K8055_APP_ID}.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/${K8055_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/${K8055_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${K8055_ICON_SVG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_BINARY_DIR}/${K8055_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# A Debian package is built for one release and depends on that release's libraries by
# their names there (Debian 13 calls libqt6core6 libqt6core6t64). Its version names the
# release as Debian's own packages for one release do: 0.1.0+deb13u1 for Debian 13
# "trixie", with that release in the changelog. Built elsewhere, it is plain 0.1.0.
cmake_host_system_information(RESULT distribution QUERY DISTRIB_ID)
cmake_host_system_information(RESULT distribution_version QUERY DISTRIB_VERSION_ID)
cmake_host_system_information(RESULT distribution_codename QUERY DISTRIB_VERSION_CODENAME)
set(K8055_DEBIAN_SUFFIX "")
set(K8055_DEBIAN_DISTRIBUTION "")
if(distribution MATCHES "^(debian|raspbian)$" AND distribution_version MATCHES "^[0-9]+$"
   AND distribution_codename)
    set(K8055_DEBIAN_SUFFIX "+deb${distribution_version}u1")
    set(K8055_DEBIAN_DISTRIBUTION "${distribution_codename}")
endif()
set(K8055_DEBIAN_VERSION "${PROJECT_VERSION}${K8055_DEBIAN_SUFFIX}")

set(K8055_CONTACT "${K8055_TITLE} maintainers <maintainers@users.noreply.c-seed-43362455.example>")
set(K8055_SOURCE "Not published at a fixed address yet; ask the Upstream-Contact."
    CACHE STRING "Where the source is published, for the copyright file")

# The manual page and the Debian documentation files: the licence, and the changes made
# from CHANGELOG.md. Compressed as Debian wants them (gzip -9, no name or time inside, so
# the same sources give the same bytes); man and zless read them as they are.
if(UNIX)
    find_program(K8055_GZIP gzip REQUIRED)
    set(docs ${PROJECT_BINARY_DIR}/doc)
    # The manual page carries the date of the newest release in CHANGELOG.md.
    file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md release_heading
         REGEX "^## [0-9][^ ]* \\([0-9-]+\\)$" LIMIT_COUNT 1)
    string(REGEX REPLACE ".*\\(([0-9-]+)\\)$" "\\1" K8055_RELEASE_DATE "${release_heading}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
    # In English as "man k8055panel", in German under man/de, where man finds it for a German
    # session.
    configure_file(${K8055_PACKAGING_DIR}/k8055panel.1.in ${docs}/k8055panel.1 @ONLY)
    configure_file(${K8055_PACKAGING_DIR}/k8055panel.de.1.in ${docs}/de/k8055panel.1 @ONLY)
    foreach(page k8055panel.1 de/k8055panel.1)
        add_custom_command(
            OUTPUT ${docs}/${page}.gz
            COMMAND ${K8055_GZIP} -9nkf ${docs}/${page}
            DEPENDS ${docs}/${page}
            VERBATIM)
    endforeach()
    add_custom_command(
        OUTPUT ${docs}/changelog.gz
        COMMAND ${CMAKE_COMMAND} -DCHANGELOG=${PROJECT_SOURCE_DIR}/CHANGELOG.md
                -DOUTPUT=${docs}/changelog -DPACKAGE=${PROJECT_NAME} -DVERSION=${PROJECT_VERSION}
                -DMAINTAINER=${K8055_CONTACT} -DSUFFIX=${K8055_DEBIAN_SUFFIX}
                -DDISTRIBUTION=${K8055_DEBIAN_DISTRIBUTION} -P ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
        COMMAND ${K8055_GZIP} -9nf ${docs}/changelog
        DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/cmake/DebianChangelog.cmake
        VERBATIM)
    add_custom_command(
        OUTPUT ${docs}/copyright
        COMMAND ${CMAKE_COMMAND} -DLICENSE=${PROJECT_SOURCE_DIR}/LICENSE -DOUTPUT=${docs}/copyright
                -DPACKAGE=${PROJECT_NAME} -DCONTACT=${K8055_CONTACT} -DSOURCE=${K8055_SOURCE}
                -P ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/cmake/DebianCopyright.cmake
        VERBATIM)
    add_custom_target(k8055_docs ALL DEPENDS ${docs}/k8055panel.1.gz ${docs}/de/k8055panel.1.gz
                                             ${docs}/changelog.gz
                                             ${docs}/copyright)
    install(FILES ${docs}/k8055panel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${docs}/de/k8055panel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
    install(FILES ${docs}/copyright ${docs}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME k8055panel)
set(CPACK_DEBIAN_PACKAGE_VERSION ${K8055_DEBIAN_VERSION})
set(CPACK_PACKAGE_VENDOR "${K8055_AUTHORS}")
set(CPACK_PACKAGE_CONTACT "${K8055_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "${K8055_TITLE} is a small window with German captions from which you connect
the K8055 USB interface board, switch its eight output lights one by one or in
patterns, run a random light show and play a two-player paddle game steered
with the board's five inputs. The board's driver library, libk8055d.so, is not
part of this package.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Folders as Debian wants them whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
if(K8055_DEBIAN_ARCHITECTURE)
    # Cross-built: the package is for the target's architecture, not this machine's.
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${K8055_DEBIAN_ARCHITECTURE})
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
# dpkg-shlibdeps adds the libraries the program links (Qt 6, the C++ runtime). The rest is
# loaded at run time and invisible to it: the xcb platform plugin and the Liberation fonts the
# captions are measured for. (The window icon needs no SVG plugin: its PNGs are built in.)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
# The Wayland platform plugin: without it the panel still runs on a Wayland desktop, through
# XWayland, but with two windows the compositor places as it likes (Raspberry Pi OS's
# desktop on the Pi 4 and 5 is Wayland).
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
# CPack alone would make the package without dpkg-shlibdeps, silently without those
# libraries; this stops it instead.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/CPackChecks.cmake)
include(CPack)
