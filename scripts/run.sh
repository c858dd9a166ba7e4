#!/usr/bin/env bash
# Sets up, builds and starts the panel. Without arguments it runs on the virtual board, so it
# works with no board at hand; arguments replace that and go to the program (see --help),
# for example --driver FILE for a real board.
#
# It installs only what building and running need, and builds the program alone: a build
# folder it makes is configured without the tests and benchmarks, which test.sh adds.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
configure=()
if [ ! -f "$build/CMakeCache.txt" ]; then
    configure=(-DK8055_BUILD_TESTS=OFF -DK8055_BUILD_BENCH=OFF)
fi
BUILD_DIR=$build BUILD_TARGET=k8055panel "$top/scripts/build.sh" "${configure[@]}"
if [ $# -eq 0 ]; then
    set -- --virtual
fi
exec "$build/k8055panel" "$@"
