# Cross-compiles for 32-bit ARM Linux (armhf: ARMv7 with hardware floating point; Raspberry
# Pi OS 32-bit, Debian armhf).
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(K8055_LINUX_TRIPLET arm-linux-gnueabihf)
set(K8055_DEBIAN_ARCHITECTURE armhf)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
