# Cross-compiles for Windows with Debian's MinGW-w64 (posix thread model, which Qt needs),
# for the machine of K8055_MINGW_TRIPLET, set by the toolchain file that includes this one.
# Qt for MinGW is found through CMAKE_PREFIX_PATH (when not given, QtForMinGW.cmake sets it);
# its folder is added to the find root here, since with the package mode ONLY CMake looks
# for packages inside the root alone.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${K8055_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${K8055_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${K8055_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${K8055_MINGW_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's build tools (moc, rcc) run on this machine: Debian's own Qt of the same version.
set(QT_HOST_PATH /usr CACHE PATH "Host Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")
