# Install rules for Windows: one folder holding the program, the DLLs and plugins it loads,
# and the licence texts of all that it ships. The MSI and the portable zip are made from
# exactly what these rules install.
#
# Every file of the folder is installed through k8055_windows_file, which also lists it in
# the build folder's windows-files.txt: the folder's manifest, one path a line, relative to
# the folder, in byte order. scripts/release.sh and tests/install/check-msi.sh check the
# packages and the installed folder against it, so the list is written here only.
set(K8055_WINDOWS_FILES)
# Installs SOURCE as PATH (relative to the program folder) and lists it.
function(k8055_windows_file source path)
    get_filename_component(folder "${path}" DIRECTORY)
    get_filename_component(name "${path}" NAME)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    install(FILES "${source}" DESTINATION "${folder}" RENAME "${name}")
    set(K8055_WINDOWS_FILES ${K8055_WINDOWS_FILES} "${path}" PARENT_SCOPE)
endfunction()

install(TARGETS k8055panel RUNTIME DESTINATION .)
list(APPEND K8055_WINDOWS_FILES k8055panel${CMAKE_EXECUTABLE_SUFFIX})
install(TARGETS k8055panel_console RUNTIME DESTINATION .)
list(APPEND K8055_WINDOWS_FILES k8055panel.com)
foreach(dll ${K8055_RUNTIME_DLLS})
    get_filename_component(name "${dll}" NAME)
    k8055_windows_file("${dll}" "${name}")
endforeach()
foreach(plugin ${K8055_RUNTIME_PLUGINS})
    k8055_windows_file("${K8055_QT_PLUGINS}/${plugin}" "${plugin}")
endforeach()

# Licence texts of everything shipped: the panel's own, Qt's LGPL (with the GPL it builds
# on), the licences of the libraries Qt carries inside its DLLs (from the LICENSES folder of
# Qt's source, which the Qt archive holds) and where Qt's source is to be had, the GCC
# runtime with its exception, and the MinGW-w64 runtime (winpthreads) as Debian describes
# them.
k8055_windows_file(${PROJECT_SOURCE_DIR}/LICENSE licenses/k8055panel-MIT.txt)
k8055_windows_file(${K8055_QT_PREFIX}/LICENSES/LGPL-3.0-only.txt licenses/Qt-LGPL-3.0.txt)
k8055_windows_file(${K8055_QT_PREFIX}/LICENSES/GPL-3.0-only.txt licenses/Qt-GPL-3.0.txt)
# One file, since an MSI's identifiers are too short for some of their names. Qt's own two
# stand above; its commercial licence is not the one it is shipped under.
file(GLOB qt_licences RELATIVE ${K8055_QT_PREFIX}/LICENSES ${K8055_QT_PREFIX}/LICENSES/*.txt)
list(SORT qt_licences)
list(REMOVE_ITEM qt_licences LGPL-3.0-only.txt GPL-3.0-only.txt LicenseRef-Qt-Commercial.txt)
set(text "Lizenztexte der Bibliotheken anderer Projekte, die Qt ${Qt6Core_VERSION} mitbringt\n"
         "(aus dem Ordner LICENSES des Qt-Quelltexts; welche Datei von Qt welche Lizenz\n"
         "nutzt, nennt jede Quelldatei in ihrer Zeile SPDX-License-Identifier)\n")
foreach(licence ${qt_licences})
    file(READ ${K8055_QT_PREFIX}/LICENSES/${licence} body)
    string(APPEND text "\n\n==== ${licence} ====\n\n${body}")
endforeach()
# Written as it is (no substitution in the texts), and replaced only when it changes.
file(WRITE ${CMAKE_BINARY_DIR}/Qt-Drittlizenzen.txt.new "${text}")
configure_file(${CMAKE_BINARY_DIR}/Qt-Drittlizenzen.txt.new ${CMAKE_BINARY_DIR}/Qt-Drittlizenzen.txt
               COPYONLY)
k8055_windows_file(${CMAKE_BINARY_DIR}/Qt-Drittlizenzen.txt licenses/Qt-Drittlizenzen.txt)
# The Debian source package the Qt archives on record (scripts/qt-mingw.sha256) were built
# from, with Debian's patches; it changes with them.
set(K8055_QT_SOURCE_PACKAGE 6.8.2+dfsg-9+deb13u2)
set(K8055_QT_VERSION ${Qt6Core_VERSION})
string(REGEX MATCH "^[0-9.]+" source_version "${K8055_QT_SOURCE_PACKAGE}")
if(NOT source_version VERSION_EQUAL K8055_QT_VERSION)
    message(FATAL_ERROR "Qt for MinGW is ${K8055_QT_VERSION}, but the Qt-Quelltext.txt of the "
                        "packages names the source of ${K8055_QT_SOURCE_PACKAGE}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/Qt-Quelltext.txt.in
               ${CMAKE_BINARY_DIR}/Qt-Quelltext.txt @ONLY)
k8055_windows_file(${CMAKE_BINARY_DIR}/Qt-Quelltext.txt licenses/Qt-Quelltext.txt)
k8055_windows_file(/usr/share/doc/gcc-mingw-w64-base/copyright
                   licenses/GCC-Laufzeit-mit-Ausnahme.txt)
k8055_windows_file(/usr/share/doc/mingw-w64-common/copyright licenses/MinGW-w64-Laufzeit.txt)
# Where the board's driver DLL goes.
# UTF-8 with a byte-order mark and CRLF line ends, so that Notepad on every Windows version
# shows it right.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsProduct.cmake)
# NEWLINE_STYLE converts the template's own line ends, not those inside a substituted text.
string(REPLACE "\n" "\r\n" K8055_DRIVER_FIT "${K8055_DRIVER_FIT}")
string(REPLACE "\n" "\r\n" K8055_DRIVER_FIT_EN "${K8055_DRIVER_FIT_EN}")
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/TREIBER.txt.in
               ${CMAKE_BINARY_DIR}/TREIBER.txt @ONLY NEWLINE_STYLE CRLF)
k8055_windows_file(${CMAKE_BINARY_DIR}/TREIBER.txt TREIBER.txt)
# Its English twin, alike in form.
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/DRIVER.txt.in
               ${CMAKE_BINARY_DIR}/DRIVER.txt @ONLY NEWLINE_STYLE CRLF)
k8055_windows_file(${CMAKE_BINARY_DIR}/DRIVER.txt DRIVER.txt)

list(SORT K8055_WINDOWS_FILES)
list(JOIN K8055_WINDOWS_FILES "\n" manifest)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/windows-files.txt CONTENT "${manifest}\n" @ONLY)

# The MSI installer and the portable zip, both made from one staged install, so they hold
# exactly what the rules above install. Into the build folder:
# k8055panel-<version>-win64.msi and .zip (-win32 for the 32-bit panel).
find_program(K8055_WIXL wixl REQUIRED)
set(K8055_PACKAGE_NAME k8055panel-${PROJECT_VERSION}-win${K8055_WINDOWS_BITS})
set(stage ${CMAKE_BINARY_DIR}/package/${K8055_PACKAGE_NAME})
# What this build makes its packages with, for the target below and for the installer test,
# which makes a newer version of them: cmake -DSTAGE=... -DVERSION=... -DMSI=... -DZIP=...
# -P <build>/make-windows-packages.cmake.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/make-windows-packages.cmake @ONLY CONTENT [[
set(K8055_TITLE "@K8055_TITLE@")
set(K8055_AUTHORS "@K8055_AUTHORS@")
set(TEMPLATE "@PROJECT_SOURCE_DIR@/packaging/windows/k8055panel.wxs.in")
set(ICON "@K8055_ICON_DIR@/k8055panel.ico")
set(WIXL "@K8055_WIXL@")
set(BITS @K8055_WINDOWS_BITS@)
include("@PROJECT_SOURCE_DIR@/cmake/MakeWindowsPackages.cmake")
]])
add_custom_target(windows_packages
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/package
    COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${stage} --strip
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DVERSION=${PROJECT_VERSION}
            -DMSI=${CMAKE_BINARY_DIR}/${K8055_PACKAGE_NAME}.msi
            -DZIP=${CMAKE_BINARY_DIR}/${K8055_PACKAGE_NAME}.zip
            -P ${CMAKE_BINARY_DIR}/make-windows-packages.cmake
    DEPENDS k8055panel
    COMMENT "Making ${K8055_PACKAGE_NAME}.msi and .zip"
    VERBATIM)
