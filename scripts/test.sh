#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$top/build}
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure --timeout 600
