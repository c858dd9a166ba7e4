# Install rules for Windows: one folder holding the program, the DLLs and plugins it loads,
# and the licence texts of all that it ships. The MSI and the portable zip are made from
# exactly what these rules install.
install(TARGETS k8055panel RUNTIME DESTINATION .)
install(FILES ${K8055_RUNTIME_DLLS} DESTINATION .)
foreach(plugin ${K8055_RUNTIME_PLUGINS})
    get_filename_component(folder ${plugin} DIRECTORY)
    install(FILES ${K8055_QT_PLUGINS}/${plugin} DESTINATION ${folder})
endforeach()

# Licence texts of everything shipped: the panel's own, Qt's LGPL (with the GPL it builds
# on) and where Qt's source is to be had, the GCC runtime with its exception, and the
# MinGW-w64 runtime (winpthreads) as Debian describes them.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME k8055panel-MIT.txt)
install(FILES ${K8055_QT_PREFIX}/LICENSES/LGPL-3.0-only.txt DESTINATION licenses
        RENAME Qt-LGPL-3.0.txt)
install(FILES ${K8055_QT_PREFIX}/LICENSES/GPL-3.0-only.txt DESTINATION licenses
        RENAME Qt-GPL-3.0.txt)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/windows/Qt-Quelltext.txt DESTINATION licenses)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses
        RENAME GCC-Laufzeit-mit-Ausnahme.txt)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses
        RENAME MinGW-w64-Laufzeit.txt)
# Where the board's driver DLL goes.
# UTF-8 with a byte-order mark and CRLF line ends, so that Notepad on every Windows version
# shows it right.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsProduct.cmake)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/TREIBER.txt.in
               ${CMAKE_BINARY_DIR}/TREIBER.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${CMAKE_BINARY_DIR}/TREIBER.txt DESTINATION .)

# The MSI installer and the portable zip, both made from one staged install, so they hold
# exactly what the rules above install. Into the build folder:
# k8055panel-<version>-win64.msi and .zip (-win32 for the 32-bit panel).
find_program(K8055_WIXL wixl REQUIRED)
set(K8055_PACKAGE_NAME k8055panel-${PROJECT_VERSION}-win${K8055_WINDOWS_BITS})
set(stage ${CMAKE_BINARY_DIR}/package/${K8055_PACKAGE_NAME})
add_custom_target(windows_packages
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DVERSION=${PROJECT_VERSION}
            -DTEMPLATE=${PROJECT_SOURCE_DIR}/packaging/windows/k8055panel.wxs.in
            -DICON=${K8055_ICON_DIR}/k8055panel.ico -DWIXL=${K8055_WIXL} -DBITS=${K8055_WINDOWS_BITS}
            -DMSI=${CMAKE_BINARY_DIR}/${K8055_PACKAGE_NAME}.msi
            -DZIP=${CMAKE_BINARY_DIR}/${K8055_PACKAGE_NAME}.zip
            -P ${PROJECT_SOURCE_DIR}/cmake/MakeWindowsPackages.cmake
    DEPENDS k8055panel
    COMMENT "Making ${K8055_PACKAGE_NAME}.msi and .zip"
    VERBATIM)
