#!/usr/bin/env bash
# Sets up, builds and starts the Editor on the bundled sample project (or on the folder given).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" "$build"
project=${1:-$build/sample}
# The Editor places its windows at absolute positions, which X11 allows and native Wayland does
# not: on a Wayland desktop it runs through XWayland.
if [ -z "${QT_QPA_PLATFORM:-}" ] && [ -n "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=xcb
fi
# The Editor refuses a folder that holds no project (or does not exist) with a non-zero status.
exec "$build/editor/dravenfold-editor" "$project"
