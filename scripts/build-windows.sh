#!/usr/bin/env bash
# Cross-builds the panel for 64-bit Windows into build-windows/ (or $WINDOWS_BUILD_DIR):
# k8055panel.exe, the tests, and with the target windows_packages the MSI installer and the
# portable zip. Needs the packages of `setup.sh --windows`; provides Qt for MinGW first.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$top/build-windows}
qt=$("$top/scripts/qt-mingw.sh")
cmake -S "$top" -B "$build" -G Ninja -DK8055_WERROR=ON -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" -DCMAKE_PREFIX_PATH="$qt" \
    "$@" >/dev/null
cmake --build "$build" --parallel
