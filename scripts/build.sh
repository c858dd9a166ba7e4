#!/usr/bin/env bash
# Configures and builds the panel into build/ (or the folder given as $BUILD_DIR).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DK8055_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel
