#!/usr/bin/env bash
# Configures and builds the panel with a preset of CMakePresets.json, by default "release"
# ($PRESET names another), into the preset's folder or into $BUILD_DIR. Further arguments go
# to the configure step (-DNAME=VALUE). $BUILD_TARGET builds the targets it names (k8055panel,
# say; several apart by blanks) instead of all.
#
# Warnings are errors where CI (CI=true) or K8055_WERROR=ON asks for it: a compiler or Qt
# newer than CI's brings warnings of its own, which must not stop a newcomer's build.
# K8055_DEBUG_INFO=OFF leaves the debug information out (CI's test passes do).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
preset=${PRESET:-release}
target=()
if [ -n "${BUILD_TARGET:-}" ]; then
    read -ra names <<<"$BUILD_TARGET"
    target=(--target "${names[@]}")
fi
# Ninja's own count of jobs (cores + 2) unless CMAKE_BUILD_PARALLEL_LEVEL names one, which a
# bare --parallel would ignore: a small machine runs out of memory with too many.
parallel=(--parallel ${CMAKE_BUILD_PARALLEL_LEVEL:-})
werror=${K8055_WERROR:-$([ "${CI:-}" = true ] && echo ON || echo OFF)}
set -- -DK8055_WERROR="$werror" -DK8055_DEBUG_INFO="${K8055_DEBUG_INFO:-ON}" "$@"
cd "$top"
if [ -n "${BUILD_DIR:-}" ]; then
    cmake --preset "$preset" -B "$BUILD_DIR" "$@" >/dev/null
    cmake --build "$BUILD_DIR" "${parallel[@]}" "${target[@]}"
else
    cmake --preset "$preset" "$@" >/dev/null
    cmake --build --preset "$preset" "${parallel[@]}" "${target[@]}"
fi
