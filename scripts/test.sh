#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/setup.sh" "$build" "$@"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
cd "$build"
# DRAVENFOLD_TEST_EXCLUDE: a regular expression of tests to leave out (CI's sanitizer half).
ctest --output-on-failure -j"$(nproc)" ${DRAVENFOLD_TEST_EXCLUDE:+-E "$DRAVENFOLD_TEST_EXCLUDE"}
