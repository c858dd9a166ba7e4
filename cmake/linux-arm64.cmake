# Cross-compiles for 64-bit ARM Linux (arm64: Raspberry Pi OS 64-bit, Debian arm64).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(K8055_LINUX_TRIPLET aarch64-linux-gnu)
set(K8055_DEBIAN_ARCHITECTURE arm64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
