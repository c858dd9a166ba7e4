#!/usr/bin/env bash
# Cross-builds the panel for Windows: k8055panel.exe, the tests, and with the target
# windows_packages the MSI installer and the portable zip.
#
#   ./scripts/build-windows.sh [CMAKE_ARGS...]        64-bit (preset "windows"), into
#                                                     build-windows/ (or $WINDOWS_BUILD_DIR)
#   ./scripts/build-windows.sh --32 [CMAKE_ARGS...]   32-bit (preset "windows32"), into
#                                                     build-windows32/ (or $WINDOWS32_BUILD_DIR)
#
# Qt for MinGW is Qt 6.8.2, made with Debian 13's MinGW-w64 GCC 14 against Debian 13's host
# tools (moc, rcc, uic): the panel is built with the same, on Debian 13. On another system
# the build runs in the project's Debian 13 root (debian13.sh), with the build folder and
# Qt's cache folder at their own paths there, so the tests can run here under Wine. Installs
# the packages of `setup.sh --windows-build` there, provides Qt for MinGW (qt-mingw.sh) and
# hands its folder to the preset.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
arguments=("$@")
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
if [ "$(. /etc/os-release && echo "$ID $VERSION_ID")" != "debian 13" ]; then
    cache=${K8055_QT_MINGW_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/k8055panel}
    mkdir -p "$build" "$cache"
    # The folders by their full paths, which the build writes into its files.
    build=$(realpath "$build") cache=$(realpath "$cache")
    if [ $arch = i686 ]; then export WINDOWS32_BUILD_DIR=$build; else export WINDOWS_BUILD_DIR=$build; fi
    export K8055_QT_MINGW_CACHE=$cache
    cd "$top"
    exec "$top/scripts/debian13.sh" --bind "$build" --bind "$cache" "$top/scripts/build-windows.sh" \
        "${arguments[@]}"
fi
"$top/scripts/setup.sh" --windows-build
qt=$("$top/scripts/qt-mingw.sh" $arch)
PRESET=$preset BUILD_DIR=$build "$top/scripts/build.sh" -DCMAKE_PREFIX_PATH="$qt" "$@"
