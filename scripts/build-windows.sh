#!/usr/bin/env bash
# Cross-builds the panel for Windows: k8055panel.exe, the tests, and with the target
# windows_packages the MSI installer and the portable zip.
#
#   ./scripts/build-windows.sh [CMAKE_ARGS...]        64-bit (preset "windows"), into
#                                                     build-windows/ (or $WINDOWS_BUILD_DIR)
#   ./scripts/build-windows.sh --32 [CMAKE_ARGS...]   32-bit (preset "windows32"), into
#                                                     build-windows32/ (or $WINDOWS32_BUILD_DIR)
#
# Needs the packages of `setup.sh --windows` (or `--windows32`); provides Qt for MinGW first
# and hands its folder to the preset.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = --32 ]; then
    shift
    arch=i686
    preset=windows32
    build=${WINDOWS32_BUILD_DIR:-$top/build-windows32}
else
    arch=x86_64
    preset=windows
    build=${WINDOWS_BUILD_DIR:-$top/build-windows}
fi
qt=$("$top/scripts/qt-mingw.sh" $arch)
PRESET=$preset BUILD_DIR=$build "$top/scripts/build.sh" -DCMAKE_PREFIX_PATH="$qt" "$@"
