# Cross-compiles for 32-bit Windows (i686). Floating point in SSE2 registers instead of the
# x87 unit, whose extra precision would round the game's arithmetic differently from the
# 64-bit build; every machine that runs Windows 8 or newer has SSE2.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(K8055_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
