# The Windows build: what the program needs beside it at run time, running the tests under
# Wine when cross-compiled, the program's icon and version as Windows resources.

# The Qt and MinGW runtime DLLs the program loads at start-up, and the Qt plugins it needs.
set(K8055_QT_PREFIX ${QT6_INSTALL_PREFIX})
set(K8055_QT_BIN ${K8055_QT_PREFIX}/${QT6_INSTALL_BINS})
set(K8055_QT_PLUGINS ${K8055_QT_PREFIX}/${QT6_INSTALL_PLUGINS})
set(K8055_RUNTIME_DLLS)
foreach(module Core Gui Widgets)
    list(APPEND K8055_RUNTIME_DLLS ${K8055_QT_BIN}/Qt6${module}.dll)
endforeach()
# 64-bit and 32-bit Windows: the MinGW runtime unwinds with SEH on the first, with DWARF on
# the second, and names its DLL after that.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(K8055_WINDOWS_BITS 64)
    set(K8055_GCC_DLL libgcc_s_seh-1.dll)
else()
    set(K8055_WINDOWS_BITS 32)
    set(K8055_GCC_DLL libgcc_s_dw2-1.dll)
endif()
# Copied into the build folder too: the tests run them from there, also where the build was
# made in a Debian 13 root and the tests run on the machine around it, whose MinGW is older.
set(K8055_MINGW_RUNTIME_DIR ${CMAKE_BINARY_DIR}/mingw-runtime)
file(MAKE_DIRECTORY ${K8055_MINGW_RUNTIME_DIR})
foreach(dll libstdc++-6.dll ${K8055_GCC_DLL} libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    get_filename_component(path ${path} REALPATH)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "MinGW runtime ${dll} not found (${CMAKE_CXX_COMPILER})")
    endif()
    list(APPEND K8055_RUNTIME_DLLS ${path})
    file(COPY ${path} DESTINATION ${K8055_MINGW_RUNTIME_DIR})
endforeach()
# Plugins, by their folder beside the program: qwindows draws the windows. No style plugin:
# the panel draws with Fusion (PanelStyle), which is part of Qt6Widgets.dll.
set(K8055_RUNTIME_PLUGINS platforms/qwindows.dll)

if(CMAKE_CROSSCOMPILING)
    # wine.sh starts a program with the Wine loader of this build's bitness.
    # The 32-bit loader runs here under the emulator that scripts/emulator.sh registers.
    if(K8055_WINDOWS_BITS EQUAL 64)
        set(K8055_WINE_LOADER /usr/lib/wine/wine64)
    else()
        set(K8055_WINE_LOADER /usr/lib/wine/wine)
    endif()
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine.sh.in ${CMAKE_BINARY_DIR}/wine.sh
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

    # CTest runs every Windows executable through this, so the tests run under Wine with
    # the runtime DLLs found on the Windows PATH.
    set(wine_path)
    foreach(dir ${K8055_QT_BIN} ${K8055_MINGW_RUNTIME_DIR})
        string(REPLACE "/" "\\\\" dir "Z:${dir}")
        list(APPEND wine_path "${dir}")
    endforeach()
    list(JOIN wine_path ";" K8055_WINE_PATH)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
                   @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                          GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)

    # The offscreen platform of the tests reads fonts from one folder (QT_QPA_FONTDIR).
    # This one holds what a Windows machine has: Wine's Tahoma and bitmap "MS Sans Serif",
    # and Liberation Sans for Arial, whose metrics it shares.
    file(GLOB test_fonts /usr/share/wine/fonts/*.ttf
                         /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/test-fonts)
    file(COPY ${test_fonts} DESTINATION ${CMAKE_BINARY_DIR}/test-fonts)
endif()

