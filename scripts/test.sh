#!/usr/bin/env bash
# Sets up, builds the programs, the tests and the benchmarks, and runs every test.
# Usage: scripts/test.sh [extra cmake arguments...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
# DRAVENFOLD_TEST_LABEL: build and run only the test programs of that label ("sanitizer").
label=${DRAVENFOLD_TEST_LABEL:-}
if [ -n "$label" ]; then
  export DRAVENFOLD_BUILD_TARGET="${label}_tests"
fi
"$root/scripts/setup.sh" "$build" -DDRAVENFOLD_TESTS=ON "$@"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy QT_QPA_PLATFORM=offscreen
cd "$build"
# The real-display scenarios go first, by the cost the build gives them; the times ctest records
# of a run would put them last on the next (it cannot read back names that hold spaces, as the
# parameterised ones do), one long chain after every other test.
rm -f Testing/Temporary/CTestCostData.txt
# DRAVENFOLD_TEST_EXCLUDE: a regular expression of tests to leave out.
ctest --output-on-failure -j"$(nproc)" ${label:+-L "^$label\$"} ${DRAVENFOLD_TEST_EXCLUDE:+-E "$DRAVENFOLD_TEST_EXCLUDE"}
