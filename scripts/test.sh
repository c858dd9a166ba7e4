#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite headless.
#
#   ./scripts/test.sh              the normal build in build/ (or $BUILD_DIR)
#   ./scripts/test.sh --sanitize   a debug build with AddressSanitizer and
#                                  UndefinedBehaviorSanitizer in build-asan/ (or
#                                  $ASAN_BUILD_DIR), leak detection on; any finding fails
#                                  the test that caused it
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

sanitize=false
case "${1:-}" in
    "") ;;
    --sanitize) sanitize=true ;;
    *)
        echo "usage: $0 [--sanitize]" >&2
        exit 2
        ;;
esac

"$top/scripts/setup.sh"
if $sanitize; then
    build=${ASAN_BUILD_DIR:-$top/build-asan}
    # No benchmarks: they take build time and are never run here.
    BUILD_DIR=$build "$top/scripts/build.sh" -DK8055_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
        -DK8055_BUILD_BENCH=OFF
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
    export UBSAN_OPTIONS=print_stacktrace=1
else
    build=${BUILD_DIR:-$top/build}
    "$top/scripts/build.sh"
fi
ctest --test-dir "$build" --output-on-failure --timeout 600
