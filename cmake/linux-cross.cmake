# Cross-compiles for Linux on another processor with Debian's multiarch: the cross compiler
# of K8055_LINUX_TRIPLET (set by the toolchain file that includes this one) and the target's
# own Qt, installed beside this machine's (qt6-base-dev:ARCH, scripts/setup.sh). Qt's build
# tools (moc, rcc, uic) are this machine's.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${K8055_LINUX_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${K8055_LINUX_TRIPLET}-g++)
# Libraries from /usr/lib/TRIPLET, packages' CMake files from there too.
set(CMAKE_LIBRARY_ARCHITECTURE ${K8055_LINUX_TRIPLET})
list(APPEND CMAKE_PREFIX_PATH /usr/lib/${K8055_LINUX_TRIPLET}/cmake)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${K8055_LINUX_TRIPLET}/pkgconfig:/usr/share/pkgconfig)

set(QT_HOST_PATH /usr CACHE PATH "Host Qt")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "Host Qt's CMake packages")

# CTest starts the tests through the emulator that scripts/emulator.sh provides (test.sh
# hands it over as K8055_QEMU); programs that a test starts itself (the panel, the picture
# program) reach it through the kernel, where emulator.sh has registered it. Left empty
# where the kernel runs the programs itself.
set(K8055_QEMU "" CACHE FILEPATH "Emulator that runs the target's programs here")
if(K8055_QEMU)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${K8055_QEMU})
endif()
