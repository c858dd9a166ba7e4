#!/usr/bin/env bash
# Sets up, builds and starts the panel. Without arguments it runs on the virtual board, so it
# works with no board at hand; arguments replace that and go to the program (see --help),
# for example --driver FILE for a real board.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/setup.sh"
"$top/scripts/build.sh"
if [ $# -eq 0 ]; then
    set -- --virtual
fi
exec "${BUILD_DIR:-$top/build}/k8055panel" "$@"
