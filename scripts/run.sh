#!/usr/bin/env bash
# Sets up, builds and starts the panel. Arguments go to the program (see --help).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
exec "${BUILD_DIR:-$top/build}/k8055panel" "$@"
