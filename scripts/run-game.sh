#!/usr/bin/env bash
# Sets up, builds and starts the Game on the bundled sample project (or on the folder given).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" "$build"
project=${1:-$build/sample}
# The Game refuses a folder that holds no project (or does not exist) with a non-zero status.
exec "$build/game/dravenfold-game" "$project"
