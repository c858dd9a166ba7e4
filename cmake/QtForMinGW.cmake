# Where no Qt is named (CMAKE_PREFIX_PATH), the Windows builds take the one that
# scripts/qt-mingw.sh provides, from the same cache folder the script uses:
# $K8055_QT_MINGW_CACHE, else $XDG_CACHE_HOME/k8055panel, else ~/.cache/k8055panel. So the
# presets find it wherever the scripts put it.
block(SCOPE_FOR VARIABLES PROPAGATE CMAKE_FIND_ROOT_PATH)
    if(NOT "$ENV{K8055_QT_MINGW_CACHE}" STREQUAL "")
        set(cache "$ENV{K8055_QT_MINGW_CACHE}")
    elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
        set(cache "$ENV{XDG_CACHE_HOME}/k8055panel")
    else()
        set(cache "$ENV{HOME}/.cache/k8055panel")
    endif()
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set(qt "${cache}/qt6-mingw64-6.8.2")
        set(script "./scripts/qt-mingw.sh")
    else()
        set(qt "${cache}/qt6-mingw32-6.8.2")
        set(script "./scripts/qt-mingw.sh i686")
    endif()
    if(NOT EXISTS "${qt}/lib/cmake/Qt6/Qt6Config.cmake")
        message(FATAL_ERROR "No Qt for MinGW in ${qt}. Run ${script} first, or name a Qt with "
                            "-DCMAKE_PREFIX_PATH=FOLDER.")
    endif()
    # Kept for later runs, which the toolchain file then gives the same find root.
    set(CMAKE_PREFIX_PATH "${qt}" CACHE PATH "Qt for MinGW" FORCE)
    # The toolchain looks for packages inside its find root only.
    list(APPEND CMAKE_FIND_ROOT_PATH "${qt}")
endblock()
